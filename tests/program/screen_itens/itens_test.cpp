/*
 * Tests the associated-items panel of a packaging item: how it opens, how a typed description is
 * matched against the register and its synonyms, the panel of nearest options that opens when
 * nothing matches, how "&OK" stores the row and purges incomplete rows, the grid's tinting and its
 * help subject. ItensAssociados adds recomeca, which closes the panel, empties the table through
 * the other attachment and opens it again, so that a table of cases can run each case on a list
 * with a single new row. Tests that start the program themselves call iniciaComRespostas before
 * abreItens.
 */
#include "src/data/schema/schema.h"
#include "src/help/ajuda.h"
#include "src/help/form2.h"
#include "tests/program/screen_itens/itens_logados.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QTimer>

namespace {
// The help subject expected whenever the grid has the focus; F1 opens the tutorial on it.
const QString kAssunto = QStringLiteral("ITENS ASSOCIADOS - Preenchimento dos campos");
}  // namespace

class ItensAssociados : public ItensLogados {
 protected:
  // Closes the panel with "&OK" and opens it again on a list emptied meanwhile.
  void recomeca() {
    // While the options are shown "&OK" does nothing, so Esc closes them first.
    if (opcoes().isVisible()) tecla(Qt::Key_Escape);
    itens().BotFechaItens->click();
    ASSERT_FALSE(itens().isVisible());
    sql(QStringLiteral("delete from ITENSASS"));
    // Moving the cursor makes the list follow it and read the now empty table.
    componentes().first();  // the list follows the cursor and is read again
    caixas->texts.clear();
    ASSERT_NO_FATAL_FAILURE(abreItens());
  }
};

TEST_F(ItensAssociados, OpensOverTheEditorsWithANewRowOnlyForAnItemWithoutItems) {
  // Only the second item, 000002, gets a stored row; 000001 has none.
  itemGravado(QStringLiteral("Tampa rosca 28 mm"), QStringLiteral("000002"));
  iniciaComRespostas();
  // A different subject is set first, so that the check below shows the grid changing it.
  defineAssuntoAjuda(QStringLiteral("NAVEGADOR"));
  abreItens();
  EXPECT_EQ(itens().geometry(), QRect(72, 136, 516, 361));
  auto *titulo = itens().findChild<QLabel *>(QStringLiteral("Panel6"));
  ASSERT_NE(titulo, nullptr);
  EXPECT_EQ(titulo->text(), QStringLiteral("Itens Associados"));
  // A navy title with white bold text.
  EXPECT_EQ(titulo->palette().color(QPalette::Window), QColor(0, 0, 128));
  EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_TRUE(titulo->font().bold());
  EXPECT_EQ(grade()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Componente"));
  EXPECT_EQ(grade()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Qde"));
  EXPECT_EQ(grade()->columnWidth(0), 396);
  EXPECT_EQ(grade()->columnWidth(1), 60);
  EXPECT_EQ(grade()->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(grade()->font().pixelSize(), 16);
  EXPECT_EQ(itens().BotFechaItens->text(), QStringLiteral("&OK"));
  EXPECT_TRUE(botoesPrincipaisDesabilitados());
  EXPECT_FALSE(painel().DBNavigator1->isEnabled());
  EXPECT_EQ(AssuntoAjuda(), kAssunto);  // the focus entered the grid

  // An item with no rows opens on a new row whose unit, owning item code and APLICARSOBRE are
  // already filled.
  EXPECT_EQ(lista().state(), ds::DataSetState::Insert);
  EXPECT_EQ(grade()->model()->rowCount(), 1);
  EXPECT_EQ(lista().fieldByName(u"UNIDADE").asString(), QStringLiteral("un"));
  EXPECT_EQ(lista().fieldByName(u"CODIGOCOMP").asString(), QStringLiteral("000001"));
  EXPECT_EQ(lista().fieldByName(u"APLICARSOBRE").asString(), QStringLiteral("Componente"));

  itens().BotFechaItens->click();
  EXPECT_FALSE(itens().isVisible());
  // Closing at once leaves nothing stored: an untouched new row is dropped.
  EXPECT_TRUE(gravados().isEmpty());  // the untouched row is no item
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  EXPECT_TRUE(painel().DBNavigator1->isEnabled());
  // The focus returns to the main screen's first editor.
  EXPECT_EQ(foco(), painel().DBEdit1);

  componentes().next();  // "Pote branco 50 g", which has one
  abreItens();
  EXPECT_EQ(lista().state(), ds::DataSetState::Browse);
  EXPECT_EQ(descricoesNaGrade(), QStringList{QStringLiteral("Tampa rosca 28 mm")});
  EXPECT_TRUE(caixas->texts.isEmpty());
}

TEST_F(ItensAssociados, TypedDescriptionsAreCheckedOnEnterAndOnLeavingTheCell) {
  // One typed description: what is then stored, which option the panel of nearest options opens
  // on, and the one message box expected.
  struct Caso {
    const char *digitado;
    const char *gravado;  // description|unit|code|quantity; none when nothing is stored
    const char *opcao;    // the nearest option shown; none when the options stay closed
    const char *mensagem;
  };
  // Any group is searched and matched without regard to case, but the options list only packaging
  // items; the option opened on is the first description that sorts at or after the typed text,
  // else the last. For example "sacola d'agua" falls between "Pote branco 50 g" and "Tampa rosca
  // 28 mm", and "Zz" after all four. "ROLHA" is a synonym of a code missing from the register, so
  // a box says so and the options open on the first item.
  const Caso casos[] = {
      {"copo DOSADOR 10 ML", "Copo dosador 10 ml|cx|000010|", nullptr, nullptr},  // another group
      {"LACRE", "Tampa rosca 28 mm|un|000003|", nullptr, nullptr},                // a synonym
      {"tampa D'AGUA", "Copo d'agua 200 ml|pc|000011|", nullptr, nullptr},        // a synonym with a quote
      {"Copo d'agua 200 ML", "Copo d'agua 200 ml|pc|000011|", nullptr, nullptr},
      {"filtro 50% ALGODAO", "Filtro 50% algodao|un|000013|", nullptr, nullptr},
      // Cut to 40 before any look-up.
      {"ETIQUETA adesiva branca 40 x 25 mm lotes de cem", "Etiqueta adesiva branca 40 x 25 mm lotes|rl|000012|",
       nullptr, nullptr},
      {"Filtro 5%", nullptr, "Frasco ambar 100 ml", nullptr},  // % is no pattern
      {"sacola d'agua", nullptr, "Tampa rosca 28 mm", nullptr},
      {"Zz", nullptr, "Tampa rosca 28 mm com lacre", nullptr},  // after every description: the last
      {"ROLHA", nullptr, "Frasco ambar 100 ml",
       "Erro nos dados. Não encontrei o Código 000099 de SINONIMOS (apelido: Rolha) no Cadastro de "
       "DM.Componentes."},
      {"", nullptr, nullptr, nullptr},
      {" Lacre", nullptr, nullptr, nullptr},
  };
  iniciaComRespostas();
  abreItens();
  // Enter in the cell, and leaving it for the quantity or for a new row below.
  for (const Qt::Key gatilho : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down}) {
    for (const Caso &c : casos) {
      SCOPED_TRACE(testing::Message() << QKeySequence(gatilho).toString().toStdString() << ": " << c.digitado);
      ASSERT_NO_FATAL_FAILURE(recomeca());
      digitaNaCelula(QString::fromUtf8(c.digitado));
      tecla(gatilho);
      EXPECT_EQ(gravados(), c.gravado ? QStringList{QString::fromUtf8(c.gravado)} : QStringList());
      EXPECT_EQ(caixas->texts, c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
      EXPECT_EQ(opcoes().isVisible(), c.opcao != nullptr);
      if (c.opcao) {
        EXPECT_EQ(opcaoEscolhida(), QString::fromUtf8(c.opcao));
        // recordNumber counts from 1 and grid rows from 0.
        EXPECT_EQ(gradeOpcoes()->currentIndex().row(), dm().CompNome.recordNumber() - 1);
        reativa();  // after a message box
        EXPECT_EQ(foco(), gradeOpcoes());
        // The items panel is disabled while the options are open, so only choosing or abandoning
        // leaves them.
        EXPECT_FALSE(itens().isEnabled());           // left only by choosing or abandoning
        EXPECT_EQ(grade()->model()->rowCount(), 1);  // the row waits, neither stored nor left
        EXPECT_EQ(lista().state(), ds::DataSetState::Insert);
        tecla(Qt::Key_Escape);  // abandons the new row; the list keeps one to type into
        EXPECT_FALSE(opcoes().isVisible());
        EXPECT_EQ(grade()->model()->rowCount(), 1);
        EXPECT_EQ(lista().state(), ds::DataSetState::Insert);
        EXPECT_TRUE(lista().fieldByName(u"SUBSTANCIA").asString().isEmpty());
        EXPECT_EQ(colunaSelecionada(), 0);
      } else if (c.gravado && gatilho == Qt::Key_Down) {
        EXPECT_EQ(grade()->model()->rowCount(), 2);
        EXPECT_EQ(grade()->currentIndex().row(), 1);
        EXPECT_EQ(lista().state(), ds::DataSetState::Insert);
      } else if (c.gravado) {
        EXPECT_EQ(lista().state(), ds::DataSetState::Browse);
        EXPECT_EQ(colunaSelecionada(), 1);
      } else {  // an empty description or one that starts with a blank drops the row
        EXPECT_EQ(grade()->model()->rowCount(), 1);
        EXPECT_EQ(lista().state(), ds::DataSetState::Insert);
        EXPECT_TRUE(lista().fieldByName(u"SUBSTANCIA").asString().isEmpty());
      }
    }
  }
}

TEST_F(ItensAssociados, EnterTakesTheChosenOptionAndEscAbandonsTheRow) {
  iniciaComRespostas();
  abreItens();
  digitaNaCelula(QStringLiteral("Sacola"));
  tecla(Qt::Key_Return);
  ASSERT_TRUE(opcoes().isVisible());
  // The options panel is placed over the items panel at a fixed place and size.
  EXPECT_EQ(opcoes().geometry(), QRect(144, 88, 414, 314));
  EXPECT_EQ(opcoes().findChild<QLabel *>(QStringLiteral("Panel60"))->text(), QStringLiteral("Opções mais próximas"));
  EXPECT_NE(opcoes().findChild<QLabel *>(QStringLiteral("LabelOpItens")), nullptr);
  EXPECT_EQ(opcoes().findChild<QLabel *>(QStringLiteral("LabelOpItens"))->text(),
            QStringLiteral("Tecle  ENTER  para confirmar ou   ESC   para cancelar."));
  EXPECT_EQ(opcoes().BotEnterOpItens->text(), QStringLiteral("Enter"));
  EXPECT_EQ(opcoes().BotEscOpItens->text(), QStringLiteral("Esc"));
  // The options hold the packaging items only, in the order of their descriptions.
  EXPECT_EQ(linhasDaGrade(*gradeOpcoes(), 0), QStringList({"Frasco ambar 100 ml", "Pote branco 50 g",
                                                           "Tampa rosca 28 mm", "Tampa rosca 28 mm com lacre"}));
  EXPECT_EQ(gradeOpcoes()->columnWidth(0), 360);

  // Down moves to the fourth option, and Enter takes it: the row is stored and left in Edit with
  // the selection on the quantity.
  tecla(Qt::Key_Down);
  tecla(Qt::Key_Return);
  EXPECT_FALSE(opcoes().isVisible());
  EXPECT_FALSE(dm().CompNome.isOpen());
  EXPECT_TRUE(itens().isEnabled());
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm com lacre|un|000004|")});
  EXPECT_EQ(lista().state(), ds::DataSetState::Edit);
  EXPECT_EQ(foco(), grade());
  EXPECT_EQ(colunaSelecionada(), 1);

  // Enter in the quantity leaves the selection there; Esc now presses "&OK".
  digitaNaCelula(quantidade("2.5"));
  tecla(Qt::Key_Return);
  EXPECT_EQ(colunaSelecionada(), 1);
  // With no options open, Esc presses "&OK" and closes the panel.
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(itens().isVisible());
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm com lacre|un|000004|2.50")});

  // Down on the last row gives a new one; Esc in the options drops it and keeps the stored one.
  abreItens();
  // Down on the only row appends a new one at row 1.
  tecla(Qt::Key_Down);
  ASSERT_EQ(lista().state(), ds::DataSetState::Insert);
  EXPECT_EQ(grade()->currentIndex().row(), 1);
  digitaNaCelula(QStringLiteral("Zz"));
  tecla(Qt::Key_Return);
  ASSERT_TRUE(opcoes().isVisible());
  tecla(Qt::Key_Escape);
  EXPECT_FALSE(opcoes().isVisible());
  EXPECT_EQ(descricoesNaGrade(), QStringList{QStringLiteral("Tampa rosca 28 mm com lacre")});
  EXPECT_EQ(colunaSelecionada(), 0);
  EXPECT_EQ(foco(), grade());

  // Abandoning a new description for a stored row puts back what it had.
  digitaNaCelula(QStringLiteral("Sacola"));
  // Tab on the stored row opens the options just as Enter does.
  tecla(Qt::Key_Tab);
  ASSERT_TRUE(opcoes().isVisible());
  // The Esc button gives the row its stored description back and leaves the store unchanged.
  opcoes().BotEscOpItens->click();
  EXPECT_EQ(descricoesNaGrade(), QStringList{QStringLiteral("Tampa rosca 28 mm com lacre")});
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm com lacre|un|000004|2.50")});

  // Leaving the options panel any other way is not offered.
  digitaNaCelula(QStringLiteral("Sacola"));
  tecla(Qt::Key_Return);
  ASSERT_TRUE(opcoes().isVisible());
  // "&OK" is ignored while the options are open: both panels stay visible.
  itens().BotFechaItens->click();
  EXPECT_TRUE(itens().isVisible());
  EXPECT_TRUE(opcoes().isVisible());
  // The Enter button takes the option under the cursor, "Tampa rosca 28 mm" for "Sacola",
  // replacing the stored row's description and code but keeping its quantity.
  opcoes().BotEnterOpItens->click();
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm|un|000003|2.50")});
  EXPECT_TRUE(caixas->texts.isEmpty());
}

TEST_F(ItensAssociados, OkStoresTheRowAndPurgesIncompleteRowsOfEveryItem) {
  // Of these three rows of other items, the one without a unit and the one without a description
  // are incomplete; "&OK" deletes both and keeps "000003 Lacre".
  sql(QStringLiteral(
      "insert into ITENSASS (SUBSTANCIA, CODIGOCOMP, UNIDADE) values ('Pote branco 50 g', '000002', null)"));
  sql(QStringLiteral("insert into ITENSASS (SUBSTANCIA, CODIGOCOMP, UNIDADE) values (null, '000003', 'un')"));
  sql(QStringLiteral("insert into ITENSASS (SUBSTANCIA, CODIGOCOMP, UNIDADE) values ('Lacre', '000003', 'un')"));
  iniciaComRespostas();
  abreItens();
  digitaNaCelula(QStringLiteral("lacre"));
  tecla(Qt::Key_Tab);
  digitaNaCelula(QStringLiteral("3"));
  itens().BotFechaItens->click();
  EXPECT_FALSE(itens().isVisible());
  EXPECT_EQ(gravados(), QStringList{QStringLiteral("Tampa rosca 28 mm|un|000003|3.00")});
  EXPECT_EQ(consulta(QStringLiteral("select CODIGOCOMP || ' ' || coalesce(SUBSTANCIA, '-') as LINHA from ITENSASS "
                                    "where CODIGOCOMP <> '000001'")),
            QStringList{QStringLiteral("000003 Lacre")});
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  EXPECT_EQ(foco(), painel().DBEdit1);
  EXPECT_TRUE(caixas->texts.isEmpty());
}

TEST_F(ItensAssociados, EvenRowsAreTintedAsInTheTableView) {
  for (const char *item : {"Copo dosador 10 ml", "Lacre", "Pote branco 50 g", "Tampa rosca 28 mm"})
    itemGravado(QString::fromUtf8(item), QStringLiteral("000001"));
  iniciaComRespostas();
  abreItens();
  // The focus leaves the grid so that no frame is drawn over the current cell.
  itens().BotFechaItens->setFocus();  // no focus frame over the current cell
  const QPalette cores = grade()->palette();
  const QImage imagem = grade()->viewport()->grab().toImage();
  // Rows 1 to 3 are read; the pixel is taken near the cell's right edge, past the text, at its
  // vertical middle.
  for (int linha = 1; linha < 4; ++linha) {
    const QRect celula = grade()->visualRect(grade()->model()->index(linha, 0));
    const QColor cor = imagem.pixelColor(celula.right() - 4, celula.center().y());
    // Odd rows carry the palette's ToolTipBase colour and even rows its Base colour.
    EXPECT_EQ(cor, linha % 2 == 1 ? cores.color(QPalette::ToolTipBase) : cores.color(QPalette::Base)) << linha;
  }
}

TEST_F(ItensAssociados, F1OpensAFreshTutorialOnTheSubjectOfTheGrid) {
  // F1 opens the tutorial database, so one is created in the program's folder first.
  fb::Connection tutorial;
  tutorial.parameters().database = folder.path() + QStringLiteral("TUTORIAL.BD");
  schema::createTutorialDatabase(tutorial);
  tutorial.close();
  iniciaComRespostas();
  abreItens();
  defineAssuntoAjuda(QStringLiteral("NAVEGADOR"));
  // Moving the mouse over the grid sets its subject.
  QTest::mouseMove(grade()->viewport(), QPoint(40, 40));
  EXPECT_EQ(AssuntoAjuda(), kAssunto);

  defineAssuntoAjuda(QStringLiteral("NAVEGADOR"));
  // Setting the focus again sets the subject too.
  grade()->clearFocus();
  grade()->setFocus();
  EXPECT_EQ(AssuntoAjuda(), kAssunto);

  QString aberto;
  // The timer's call runs inside the modal window's own loop: it records the window's name, title
  // and the subject, then closes it so the key press returns.
  QTimer::singleShot(0, [&] {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) return;
    aberto = modal->objectName() + u' ' + modal->windowTitle() + u' ' + AssuntoAjuda();
    modal->close();
  });
  // The tutorial windows before F1; the same count after shows the opened one was released.
  const auto tutoriais = form().findChildren<TForm2 *>().size();
  tecla(Qt::Key_F1);
  EXPECT_EQ(aberto, QStringLiteral("Form2 Manual do VELDORIN ") + kAssunto);
  EXPECT_EQ(form().findChildren<TForm2 *>().size(), tutoriais);  // released when closed
  EXPECT_TRUE(itens().isVisible());
}

TEST_F(ItensAssociados, WithoutPackagingItemsThereIsNoListToOpen) {
  sql(QStringLiteral("insert into ITENSASS (SUBSTANCIA, CODIGOCOMP, UNIDADE) values ('Lacre', '000010', 'un')"));
  // No packaging item is left, so there is no item to open a list for.
  sql(QStringLiteral("delete from COMPONEN where GRUPO = 'EMB'"));
  iniciaComRespostas();
  painel().BitBtn1->click();
  EXPECT_FALSE(itens().isVisible());
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  // The item of another group keeps its row, so "&OK"'s purge of incomplete rows never ran.
  EXPECT_EQ(consulta(QStringLiteral("select SUBSTANCIA as LINHA from ITENSASS")), QStringList{QStringLiteral("Lacre")});
}
