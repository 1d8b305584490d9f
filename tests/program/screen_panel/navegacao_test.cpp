/*
 * Checks how the focus moves through the panel and which editors can be used in browse and edit
 * mode. It also checks how the description is shown, normalised and stored depending on how it is
 * left, and the limits on typing the description and its abbreviation. Each test seeds rows with
 * item(), logs in with or without the financial right, and drives the panel only through keys,
 * mouse clicks and the navigator. In most tests, messages are checked through the caixas list that
 * the fixture fills.
 */
#include "src/screen/edicao/regras_descricao.h"
#include "tests/program/screen_panel/painel_logado.h"

namespace {

// The message expected when the description is left blank in edit mode.
const QString kDescricaoEmBranco = QStringLiteral("Favor digitar a Descrição do Produto.");

}  // namespace

TEST_F(PainelLogado, EnterPathFollowsTheTabOrderOfTheUsableEditors) {
  struct Caso {
    const char *nome;
    bool acessoFinanceiro;
    bool editando;
    QStringList caminho;  // from DBEdit1, one Enter each
  };
  // Without the financial right, cost and multiplier are skipped and the path passes through
  // DBEditUnid. Fixed cost gives way to DBEdit3, the same places the guard in precos_test sends
  // the focus to. In browse mode only DBEdit1, DBEdit4 and DBEdit7 are enabled, so Enter leaves
  // DBEdit7 for BitBtn6.
  const Caso casos[] = {
      {"editing, with the financial right",
       true,
       true,
       {"DBEdit4", "DBMemo1", "DBEdit2", "DBEdit5", "DBEdit6", "DBEdit25", "DBEdit90", "DBEdit16", "DBEdit3", "DBEdit7",
        "DBEdit1"}},
      {"editing, without it: cost and multiplier skipped, fixed cost lands in the forms",
       false,
       true,
       {"DBEdit4", "DBMemo1", "DBEditUnid", "DBEdit6", "DBEdit25", "DBEdit90", "DBEdit3", "DBEdit7", "DBEdit1"}},
      {"browsing", true, false, {"DBEdit4", "DBEdit7", "BitBtn6"}},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case seeds its own row and builds its own program, so the row left by the previous case
    // is removed first.
    sql(QStringLiteral("delete from COMPONEN"));
    item(QStringLiteral("000001"), QStringLiteral("Pote"), QStringLiteral("2"), QStringLiteral("3"),
         QStringLiteral("1"));
    inicia(c.acessoFinanceiro);
    if (c.editando) pressionaEditar();
    ASSERT_EQ(nome(foco()), QStringLiteral("DBEdit1"));
    // Text is put into the memo first, so the check below can tell whether an Enter there added a
    // line break.
    QTest::keyClicks(painel().DBMemo1, QStringLiteral("ab"));
    QStringList caminho;
    while (caminho.size() < c.caminho.size()) caminho << enter();
    EXPECT_EQ(caminho, c.caminho);
    EXPECT_EQ(caixas->texts, QStringList());
    if (c.editando) {
      EXPECT_FALSE(painel().DBMemo1->toPlainText().contains(u'\n'));  // Enter passed through it
    }
    // Drops this case's program so that the next inicia builds a fresh one with its own right.
    objetos.reset();
  }
}

TEST_F(PainelLogado, BrowsingTabGoesOnFromTheButtonsBackToTheDescription) {
  item(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia(true);
  painel().BitBtn6->setFocus(Qt::TabFocusReason);
  QTest::keyClick(foco(), Qt::Key_Tab);
  EXPECT_EQ(nome(foco()), QStringLiteral("BitBtnUltimaCompra"));
  QTest::keyClick(foco(), Qt::Key_Tab);
  // In browse mode Tab wraps from the last button back to the description.
  EXPECT_EQ(nome(foco()), QStringLiteral("DBEdit1"));
}

TEST_F(PainelLogado, UsableEditorsFollowTheState) {
  item(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia(true);
  // The editors whose enabled state follows the mode. DBEdit1, DBEdit4, DBEdit7 and the navigator
  // stay enabled in both modes.
  const QList<QWidget *> comutados = {painel().DBMemo1,  painel().DBEdit2,  painel().DBEditUnid, painel().DBEdit5,
                                      painel().DBEdit6,  painel().DBEdit8,  painel().DBEdit25,   painel().DBEdit90,
                                      painel().DBEdit50, painel().DBEdit16, painel().DBEdit3};
  const auto habilitados = [&] {
    QStringList nomes;
    for (QWidget *w : comutados)
      if (w->isEnabled()) nomes << w->objectName();
    return nomes;
  };
  EXPECT_EQ(habilitados(), QStringList());
  for (QWidget *sempre : {(QWidget *)painel().DBEdit1, (QWidget *)painel().DBEdit4, (QWidget *)painel().DBEdit7,
                          (QWidget *)painel().DBNavigator1})
    EXPECT_TRUE(sempre->isEnabled()) << nome(sempre).toStdString();

  pressionaEditar();
  // Edit enables all eleven, yet the code and unit editors stay read-only.
  EXPECT_EQ(habilitados().size(), comutados.size());
  EXPECT_TRUE(painel().DBEdit50->isReadOnly());
  EXPECT_TRUE(painel().DBEditUnid->isReadOnly());
  EXPECT_FALSE(painel().DBEdit1->isReadOnly());
  painel().DBNavigator1->click(NavigateButton::Cancel);
  EXPECT_EQ(habilitados(), QStringList());
}

TEST_F(PainelLogado, BrowsingTheDescriptionShowsItsNormalFormButNeverWritesIt) {
  // Stored in upper case with an accent, to see what browse mode shows in its place.
  item(QStringLiteral("000001"), QStringLiteral("FRASCO ÂMBAR 100 ML"));
  inicia(true);
  painel().DBEdit7->setFocus(Qt::TabFocusReason);
  clica(painel().DBEdit1);
  // Clicking in browse mode shows the normal form: accent removed and only the first letter in
  // upper case.
  EXPECT_EQ(painel().DBEdit1->text(), QStringLiteral("Frasco ambar 100 ml"));
  // Polled rather than read once, so a selection made after the click returns still counts.
  EXPECT_TRUE(QTest::qWaitFor([&] { return painel().DBEdit1->selectedText() == painel().DBEdit1->text(); }));
  EXPECT_TRUE(painel().DBEdit1->isReadOnly());
  // The description is read-only in browse mode, so neither typing nor Backspace changes the shown
  // text.
  QTest::keyClicks(painel().DBEdit1, QStringLiteral("xy"));
  QTest::keyClick(painel().DBEdit1, Qt::Key_Backspace);
  EXPECT_EQ(painel().DBEdit1->text(), QStringLiteral("Frasco ambar 100 ml"));

  // Enter normalises too, and leaving drops what the row could not take.
  EXPECT_EQ(enter(), QStringLiteral("DBEdit4"));
  // Leaving with Enter shows the stored form again, and DBEdit4 receives it while it holds the
  // focus.
  EXPECT_EQ(painel().DBEdit1->text(), QStringLiteral("FRASCO ÂMBAR 100 ML"));
  EXPECT_EQ(painel().DBEdit4->text(), QStringLiteral("FRASCO ÂMBAR 100 ML"));  // filled while it has the focus
  QTest::keyClick(foco(), Qt::Key_Tab);
  // Leaving DBEdit4 empties it again, and the dataset stays in Browse with no change. The coalesce
  // shows EXCIPIENTE4 still null in the table.
  EXPECT_EQ(painel().DBEdit4->text(), QString());
  EXPECT_EQ(componentes().state(), ds::DataSetState::Browse);
  EXPECT_EQ(componentes().changeCount(), 0);
  EXPECT_EQ(consulta(QStringLiteral("select COMPONENTE || '/' || coalesce(EXCIPIENTE4, '-') as LINHA from COMPONEN")),
            QStringList{"FRASCO ÂMBAR 100 ML/-"});
}

TEST_F(PainelLogado, EditButtonTakesTheFocusToAnEditableSelectedDescription) {
  item(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia(true);
  painel().DBEdit7->setFocus(Qt::TabFocusReason);
  pressionaEditar();
  // Edit moves the focus to the description even though DBEdit7 had it, and selects the whole
  // text.
  EXPECT_EQ(foco(), painel().DBEdit1);
  EXPECT_FALSE(painel().DBEdit1->isReadOnly());
  EXPECT_EQ(painel().DBEdit1->selectedText(), QStringLiteral("Pote"));

  // Once left, the description stays read-only for the rest of the edit.
  QTest::keyClick(painel().DBEdit1, Qt::Key_Tab);
  // Coming back by mouse after a Tab finds the description read-only again for the rest of this
  // edit.
  clica(painel().DBEdit1);
  EXPECT_TRUE(painel().DBEdit1->isReadOnly());
  QTest::keyClicks(painel().DBEdit1, QStringLiteral("zz"));
  EXPECT_EQ(painel().DBEdit1->text(), QStringLiteral("Pote"));
}

TEST_F(PainelLogado, DescriptionStoredTheSameWhetherLeftWithEnterTabOrTheMouse) {
  struct Caso {
    const char *como;
    std::function<void()> sai;
    QString mostrada;  // once it is left
  };
  // Typing "ÁGUA destilada" stores "Agua destilada" whichever way the editor is left. Only Enter
  // also shows that stored form; Tab and the mouse show "agua destilada".
  const Caso casos[] = {
      {"Enter", [this] { QTest::keyClick(painel().DBEdit1, Qt::Key_Return); }, QStringLiteral("Agua destilada")},
      {"Tab", [this] { QTest::keyClick(painel().DBEdit1, Qt::Key_Tab); }, QStringLiteral("agua destilada")},
      {"mouse", [this] { clica(painel().DBEdit25); }, QStringLiteral("agua destilada")},
  };
  item(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia(true);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.como);
    pressionaEditar();
    QTest::keyClicks(painel().DBEdit1, QStringLiteral("ÁGUA destilada"));
    c.sai();
    EXPECT_NE(foco(), painel().DBEdit1);
    EXPECT_EQ(painel().DBEdit1->text(), c.mostrada);
    pressionaGravar();
    EXPECT_EQ(consulta(QStringLiteral("select COMPONENTE as LINHA from COMPONEN")), QStringList{"Agua destilada"});
    // Puts 'Pote' back in the table and reloads it, so every case starts from the same row.
    sql(QStringLiteral("update COMPONEN set COMPONENTE = 'Pote'"));
    componentes().refresh();
  }
}

TEST_F(PainelLogado, LeavingABlankDescriptionSendsTheFocusBackEditable) {
  item(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia(true);
  pressionaEditar();
  // Edit selected the whole description, so one Backspace empties it.
  QTest::keyClick(painel().DBEdit1, Qt::Key_Backspace);
  QTest::keyClick(painel().DBEdit1, Qt::Key_Tab);
  EXPECT_EQ(caixas->texts, QStringList{kDescricaoEmBranco});
  reativa();
  // After the message the focus is sent back to the description, which stays editable.
  EXPECT_EQ(foco(), painel().DBEdit1);
  EXPECT_FALSE(painel().DBEdit1->isReadOnly());
  QTest::keyClicks(painel().DBEdit1, QStringLiteral("tampa"));
  EXPECT_EQ(painel().DBEdit1->text(), QStringLiteral("tampa"));
}

TEST_F(PainelLogado, TypingIntoTheDescriptionStopsAtFortyButALongerStoredOneStaysWhole) {
  // 57 characters, longer than the typing limit. Posting a change to another field must keep it
  // whole.
  const QString longa = QStringLiteral("Frasco de vidro ambar com tampa de rosca e batoque 250 ml");  // 57
  item(QStringLiteral("000001"), longa, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"));
  item(QStringLiteral("000002"), QStringLiteral("Pote"));
  inicia(true);
  EXPECT_EQ(painel().DBEdit1->text(), longa);
  pressionaEditar();
  QTest::keyClicks(painel().DBEdit5, QStringLiteral("3"));
  pressionaGravar();
  EXPECT_EQ(consulta(QStringLiteral("select COMPONENTE as LINHA from COMPONEN where CODIGO = '000001'")),
            QStringList{longa});

  componentes().next();
  pressionaEditar();
  // After Edit the focus is on the selected "Pote", so the 45 letters replace it and typing stops
  // at the limit.
  QTest::keyClicks(painel().DBEdit1, QString(45, u'a'));
  EXPECT_EQ(painel().DBEdit1->text().size(), RegrasDescricao::kLimiteDescricao);
}

TEST_F(PainelLogado, AbbreviationFilledFromTheDescriptionAndLimitedToItsLength) {
  item(QStringLiteral("000001"), QStringLiteral("Frasco ambar 100 ml"));
  inicia(true);
  pressionaEditar();
  QTest::keyClick(painel().DBEdit1, Qt::Key_Tab);
  ASSERT_EQ(foco(), painel().DBEdit4);
  EXPECT_EQ(painel().DBEdit4->text(), QStringLiteral("Frasco ambar 100 ml"));
  // The abbreviation editor's text is not selected here. Backspace drops the final 'l', and of
  // "LXYZ" only the L fits, because typing may not go past the description's 19 characters.
  QTest::keyClick(painel().DBEdit4, Qt::Key_Backspace);
  QTest::keyClicks(painel().DBEdit4, QStringLiteral("LXYZ"));
  EXPECT_EQ(painel().DBEdit4->text(), QStringLiteral("Frasco ambar 100 mL"));  // 19 characters
  pressionaGravar();
  EXPECT_EQ(consulta(QStringLiteral("select EXCIPIENTE4 as LINHA from COMPONEN")), QStringList{"Frasco ambar 100 mL"});

  // A shorter description limits the typing, never what is stored already.
  sql(QStringLiteral("update COMPONEN set COMPONENTE = 'Pote', EXCIPIENTE4 = 'Pote grande'"));
  componentes().refresh();
  pressionaEditar();
  QTest::keyClick(painel().DBEdit1, Qt::Key_Tab);
  QTest::keyClick(painel().DBEdit4, Qt::Key_End);
  QTest::keyClicks(painel().DBEdit4, QStringLiteral("s"));
  EXPECT_EQ(painel().DBEdit4->text(), QStringLiteral("Pote grande"));

  // An empty description leaves only the column's width.
  QTest::keyClick(painel().DBEdit4, Qt::Key_Tab);
  // With both editors cleared, the only limit left is the column's width of 40.
  painel().DBEdit1->clear();
  painel().DBEdit4->clear();
  painel().DBEdit4->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(painel().DBEdit4, QString(45, u'b'));
  EXPECT_EQ(painel().DBEdit4->text(), QString(40, u'b'));
}
