/*
 * Tests the description search on the logged-in packaging screen. SetUp stores seven components
 * and starts the program with message boxes answered Ok. pesquisa opens the search panel, replaces
 * its text and presses Enter. Each test then checks where the packaging cursor lands, which panels
 * and buttons show, where the focus goes, and which message boxes appeared. Several tests first
 * place the cursor on a known code with pesquisaDesde, so that a move and no move can be told
 * apart.
 */
#include "src/screen/pesquisa/painel_pesquisa.h"
#include "src/screen/pesquisa/painel_resultados.h"
#include "tests/program/screen_search/tela_embalagens_logada.h"

#include <QHeaderView>

namespace {

// Builds the expected not-found message around the text as the program echoes it back, which can
// differ from what was typed: "água" comes back as "agua", a run of x's gets a capital first
// letter.
QString naoEncontrado(const QString &texto) {
  return QStringLiteral("Não foi encontrado nenhum componente com a descrição iniciada por \"") + texto +
         QStringLiteral("\".");
}

}  // namespace

class PesquisaPorDescricao : public TelaEmbalagensLogada {
 protected:
  void SetUp() override {
    TelaEmbalagensLogada::SetUp();
    // Codes and descriptions are chosen so that the searches below split them apart by case, by
    // accent, by apostrophe and by group.
    componente(QStringLiteral("000001"), QStringLiteral("Frasco ambar 100 ml"));
    componente(QStringLiteral("000002"), QStringLiteral("Frasco ambar 50 ml"));
    componente(QStringLiteral("000003"), QStringLiteral("frasco plastico"));  // stored from outside the program
    componente(QStringLiteral("000004"), QStringLiteral("Pote 100 g"));
    componente(QStringLiteral("000005"), QStringLiteral("Agua destilada 1l"));
    componente(QStringLiteral("000006"), QStringLiteral("D''agua 500 ml"));
    // Same description as 000001 but group MP, so no search below may list or reach it.
    componente(QStringLiteral("000007"), QStringLiteral("Frasco ambar 100 ml"), QStringLiteral("MP"));
    // Started only after the rows are stored, so the program opens on them.
    iniciaComRespostas();
  }

  QLineEdit *nome() { return painel().NomeComponente; }
  QWidget *resultados() { return painel().PainelPesqComp; }
  TDBGrid *grade() { return painel().PainelPesqComp->GradeCompNomes; }

  // "Pes&quisar", a new text typed into the search box, Enter.
  void pesquisa(const QString &texto) {
    painel().BotPesqcomp->click();
    // Cleared because the panel keeps the text of the last search.
    nome()->clear();
    digita(texto);
    tecla(Qt::Key_Return);
  }
  void pesquisaDesde(const QString &codigoInicial, const QString &texto) {
    // Placing the cursor first gives each case a known start, so the test can see whether the
    // search moved it.
    ASSERT_TRUE(componentes().locate(u"CODIGO", codigoInicial));
    pesquisa(texto);
  }
};

TEST_F(PesquisaPorDescricao, SearchPanelOpensOverTheScreenWithTheButtonsOff) {
  painel().BotPesqcomp->click();
  EXPECT_TRUE(painel().Panel9->isVisible());
  // The panel sits over the screen at these fixed coordinates.
  EXPECT_EQ(painel().Panel9->geometry(), QRect(61, 94, 641, 98));
  EXPECT_EQ(nome()->geometry(), QRect(45, 40, 538, 26));
  EXPECT_EQ(foco(), nome());
  EXPECT_TRUE(botoesPrincipaisDesabilitados());
  EXPECT_FALSE(resultados()->isVisible());
}

TEST_F(PesquisaPorDescricao, OneMatchMovesTheCursorAtOnce) {
  struct Caso {
    QString digitado, mostrado, codigo;
  };
  // Each case is the typed text, the text the box shows afterwards (first letter raised, doubled
  // quote shown once) and the only code it can match; "Fr%100" reaches 000001 but not 000002 ("50
  // ml"), 000003 (lower case) or 000007 (group MP).
  const Caso casos[] = {
      {QStringLiteral("pote"), QStringLiteral("Pote"), QStringLiteral("000004")},
      {QStringLiteral("AGUA"), QStringLiteral("Agua"), QStringLiteral("000005")},
      {QStringLiteral("d'agua"), QStringLiteral("D'agua"), QStringLiteral("000006")},
      {QStringLiteral("Fr%100"), QStringLiteral("Fr%100"), QStringLiteral("000001")},  // % is any text
      {QStringLiteral("p_te"), QStringLiteral("P_te"), QStringLiteral("000004")},      // _ is any one character
  };
  // Every case starts again from 000002, so a pass shows the search moved the cursor to the case's
  // code.
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.digitado.toStdString());
    pesquisaDesde(QStringLiteral("000002"), c.digitado);
    EXPECT_EQ(nome()->text(), c.mostrado);
    EXPECT_EQ(codigoAtual(), c.codigo);
    EXPECT_FALSE(painel().Panel9->isVisible());
    EXPECT_FALSE(resultados()->isVisible());
    EXPECT_TRUE(botoesPrincipaisHabilitados());
    // With one match the focus goes back to the search button, not to an editor.
    EXPECT_EQ(foco(), painel().BotPesqcomp);
    // The search dataset is still open after a single match, unlike after the list closes.
    EXPECT_TRUE(dm().CompNome.isOpen());
  }
  // The joined texts show any unexpected message in the failure output.
  EXPECT_TRUE(caixas->texts.isEmpty()) << caixas->texts.join(u'|').toStdString();
}

TEST_F(PesquisaPorDescricao, SeveralMatchesAreListedInDescriptionOrder) {
  // Starting on 000005 lets the test show that listing alone does not move the packaging cursor.
  pesquisaDesde(QStringLiteral("000005"), QStringLiteral("frasco"));
  EXPECT_EQ(nome()->text(), QStringLiteral("Frasco"));
  EXPECT_FALSE(painel().Panel9->isVisible());
  ASSERT_TRUE(resultados()->isVisible());
  EXPECT_EQ(resultados()->geometry(), QRect(107, 80, 598, 321));
  EXPECT_EQ(foco(), grade());
  EXPECT_TRUE(botoesPrincipaisDesabilitados());
  QStringList titulos;
  for (int coluna = 0; coluna < grade()->model()->columnCount(); ++coluna)
    titulos << grade()->model()->headerData(coluna, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, QStringList({"CODIGO", "COMPONENTE", "GRUPO", "UNID"}));
  // Not the lower-case item, which the database compares apart, nor another group's.
  EXPECT_EQ(linhasDaGrade(*grade(), 0), QStringList({"000001", "000002"}));
  EXPECT_EQ(grade()->currentIndex().row(), 0);
  // The grid's first row is current, yet the packaging cursor stays where it was until a row is
  // accepted.
  EXPECT_EQ(codigoAtual(), QStringLiteral("000005"));
  EXPECT_TRUE(caixas->texts.isEmpty());
}

// Accepting moves the cursor to the chosen row's code; abandoning, on any row, leaves it on the
// starting 000005.
TEST_F(PesquisaPorDescricao, TheListEndsByAcceptingOrAbandoning) {
  struct Caso {
    const char *como;
    std::function<void()> termina;
    QString codigo;
  };
  const Caso casos[] = {
      {"Enter on the second row",
       [&] {
         // Down moves from 000001 to 000002 before Enter accepts it.
         tecla(Qt::Key_Down);
         tecla(Qt::Key_Return);
       },
       QStringLiteral("000002")},
      {"button Enter", [&] { painel().PainelPesqComp->AceitaComp->click(); }, QStringLiteral("000001")},
      {"Esc on the second row",
       [&] {
         tecla(Qt::Key_Down);
         tecla(Qt::Key_Escape);
       },
       QStringLiteral("000005")},
      {"button Esc", [&] { painel().PainelPesqComp->AbandonaPesqComp->click(); }, QStringLiteral("000005")},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.como);
    pesquisaDesde(QStringLiteral("000005"), QStringLiteral("Frasco"));
    ASSERT_TRUE(resultados()->isVisible());
    c.termina();
    EXPECT_EQ(codigoAtual(), c.codigo);
    EXPECT_FALSE(resultados()->isVisible());
    // Every way out of the list closes the search dataset and sends the focus to DBEdit1.
    EXPECT_FALSE(dm().CompNome.isOpen());
    EXPECT_TRUE(botoesPrincipaisHabilitados());
    EXPECT_EQ(foco(), painel().DBEdit1);
  }
}

TEST_F(PesquisaPorDescricao, ACharacterTypedInTheListEnablesTheButtonsAndKeepsItOpen) {
  pesquisa(QStringLiteral("Frasco"));
  ASSERT_TRUE(resultados()->isVisible());
  // A letter typed in the grid turns the main buttons on while the list and its dataset stay open.
  tecla(Qt::Key_X);
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  EXPECT_TRUE(resultados()->isVisible());
  EXPECT_TRUE(dm().CompNome.isOpen());
}

TEST_F(PesquisaPorDescricao, NoMatchSaysSoAndKeepsTheTextForAnotherTry) {
  // The accent is dropped before searching, and the box keeps the unaccented text.
  pesquisaDesde(QStringLiteral("000004"), QStringLiteral("água"));
  EXPECT_EQ(caixas->texts, QStringList{naoEncontrado(QStringLiteral("agua"))});
  EXPECT_EQ(nome()->text(), QStringLiteral("agua"));
  // The search panel stays open with the text, ready for another Enter.
  EXPECT_TRUE(painel().Panel9->isVisible());
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  EXPECT_FALSE(dm().CompNome.isOpen());
  EXPECT_EQ(codigoAtual(), QStringLiteral("000004"));

  // The second Enter puts "agua" in its normal form once more.
  tecla(Qt::Key_Return);
  // The next search finds 000005 and rewrites the box with its first letter raised, without a
  // second message.
  EXPECT_EQ(nome()->text(), QStringLiteral("Agua"));
  EXPECT_EQ(codigoAtual(), QStringLiteral("000005"));
  EXPECT_EQ(caixas->texts.size(), 1);
}

TEST_F(PesquisaPorDescricao, EnterOnAnEmptyTextAndEscCloseWithoutAMessage) {
  painel().BotPesqcomp->click();
  digita(QStringLiteral("pote"));
  // Esc closes the panel without searching.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(painel().Panel9->isVisible());
  EXPECT_TRUE(botoesPrincipaisHabilitados());

  painel().BotPesqcomp->click();
  EXPECT_EQ(nome()->text(), QStringLiteral("pote"));  // kept from the last time
  nome()->clear();
  // Enter on an empty box closes the panel with no message and moves the cursor.
  tecla(Qt::Key_Return);
  EXPECT_FALSE(painel().Panel9->isVisible());
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  EXPECT_EQ(foco(), painel().BotPesqcomp);
  EXPECT_TRUE(caixas->texts.isEmpty());
  EXPECT_EQ(codigoAtual(), QStringLiteral("000005"));  // the first item of the description order
}

TEST_F(PesquisaPorDescricao, QuotesAndPatternSignsGetAnAnswerAndChangeNothing) {
  // Snapshot of the stored rows, compared at the end to show that no typed text changed the table.
  const QStringList antes = componentesGravados();
  struct Caso {
    QString digitado;
    QStringList mensagens;
    QStringList listados;
  };
  // Each case is the typed text, the messages expected and the codes expected: none, one (cursor
  // moves) or several (a list).
  const Caso casos[] = {
      {QStringLiteral("''%'"), {naoEncontrado(QStringLiteral("''%'"))}, {}},
      {QStringLiteral("'; delete from COMPONEN; --"),
       {naoEncontrado(QStringLiteral("'; delete from componen; --"))},
       {}},
      {QString(100, u'x'), {naoEncontrado(QStringLiteral("X") + QString(99, u'x'))}, {}},
      {QStringLiteral("%"), {}, {"000005", "000006", "000001", "000002", "000004", "000003"}},
      {QStringLiteral("%'%"), {}, {"000006"}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.digitado.toStdString());
    caixas->texts.clear();
    pesquisaDesde(QStringLiteral("000004"), c.digitado);
    EXPECT_EQ(caixas->texts, c.mensagens);
    // A list is closed with Esc, which must leave the cursor on 000004; a single match moves it;
    // no match keeps it and leaves the panel open for Esc to close.
    if (c.listados.size() > 1) {
      ASSERT_TRUE(resultados()->isVisible());
      EXPECT_EQ(linhasDaGrade(*grade(), 0), c.listados);
      tecla(Qt::Key_Escape);
      EXPECT_EQ(codigoAtual(), QStringLiteral("000004"));
    } else if (c.listados.size() == 1) {
      EXPECT_EQ(codigoAtual(), c.listados.front());
    } else {
      EXPECT_EQ(codigoAtual(), QStringLiteral("000004"));
      tecla(Qt::Key_Escape);
    }
    EXPECT_FALSE(painel().Panel9->isVisible());
    EXPECT_FALSE(resultados()->isVisible());
  }
  EXPECT_EQ(componentesGravados(), antes);
  // Still six rows in the dataset after all cases.
  EXPECT_EQ(componentes().recordCount(), 6);
}

TEST_F(PesquisaPorDescricao, ACharacterWindows1252CannotHoldIsRefusedWhereTyped) {
  painel().BotPesqcomp->click();
  nome()->clear();
  // The arrow is dropped as it is typed, so the box holds only the letters around it.
  digita(QStringLiteral("Fr→asco"));
  EXPECT_EQ(nome()->text(), QStringLiteral("Frasco"));
}
