/*
 * Tests the pharmaceutical forms picker tied to DBEdit3. SetUp seeds four FORMAFAR rows and one
 * item, starts the screen and puts the item in edit. The tests open the list with a double click,
 * with tab focus or with the context menu, and pick a form with a click followed by Return or with
 * a double click. Each pick is appended to GRUPOPRECO and checked in the field and, after post, in
 * COMPONEN.
 */
#include "src/data_aware/db_edit.h"
#include "src/screen/formas/painel_forma_far.h"
#include "src/screen/formas/painel_tabela_comp.h"
#include "tests/program/screen_search/tela_embalagens_logada.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

class SeletorDeFormas : public TelaEmbalagensLogada {
 protected:
  void SetUp() override {
    TelaEmbalagensLogada::SetUp();
    for (const char *forma : {"Cápsulas", "Cremes", "Pomadas", "Soluções orais"})
      sql(QStringLiteral("insert into FORMAFAR (FORMAFARMA) values ('%1')").arg(QString::fromUtf8(forma)));
    componente(QStringLiteral("000001"), QStringLiteral("Frasco ambar 100 ml"));
    iniciaComRespostas();
    componentes().edit();  // the forms editor works in the edit layout
  }

  QWidget *picker() { return painel().PainelFormaFar; }
  TDBGrid *lista() { return painel().PainelFormaFar->DBGrid1; }
  QString formas() { return componentes().fieldByName(u"GRUPOPRECO").asString(); }
  QStringList formasListadas() { return linhasDaGrade(*lista(), 0); }

  void abrePorDuploClique() {
    QTest::mouseDClick(painel().DBEdit3, Qt::LeftButton);
    ASSERT_EQ(foco(), lista());
  }
  // Finds the row by its text in column 0 and clicks its centre. With duplo, a double click
  // follows, and that double click alone picks the form.
  void clicaForma(const QString &forma, bool duplo = false) {
    const int linha = int(formasListadas().indexOf(forma));
    ASSERT_GE(linha, 0) << forma.toStdString();
    const QPoint centro = lista()->visualRect(lista()->model()->index(linha, 0)).center();
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, centro);
    if (duplo) QTest::mouseDClick(lista()->viewport(), Qt::LeftButton, {}, centro);
  }
  void escolhe(const QString &forma) {
    clicaForma(forma);
    tecla(Qt::Key_Return);
  }
};

// Tab focus shows the picker but leaves the focus in the editor. Only a double click moves it into
// the list.
TEST_F(SeletorDeFormas, EnteringTheFormsEditorOpensThePickerAndLeavesTheFocusThere) {
  painel().DBEdit3->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(picker()->isVisible());
  EXPECT_EQ(picker()->geometry(), QRect(378, 80, 183, 316));
  EXPECT_EQ(foco(), painel().DBEdit3);
  EXPECT_EQ(formasListadas(), QStringList({"Cremes", "Cápsulas", "Pomadas", "Soluções orais"}));
  EXPECT_TRUE(lista()->horizontalHeader()->isHidden());
  EXPECT_TRUE(lista()->verticalHeader()->isHidden());
}

TEST_F(SeletorDeFormas, PickedFormsAreAppendedWithCommaAndBlank) {
  abrePorDuploClique();
  escolhe(QStringLiteral("Cápsulas"));
  EXPECT_EQ(formas(), QStringLiteral("Cápsulas"));
  clicaForma(QStringLiteral("Cremes"), true);
  EXPECT_EQ(formas(), QStringLiteral("Cápsulas, Cremes"));
  // Picking a form already present appends it again. There is no check for duplicates.
  escolhe(QStringLiteral("Cápsulas"));
  EXPECT_EQ(formas(), QStringLiteral("Cápsulas, Cremes, Cápsulas"));
  EXPECT_EQ(painel().DBEdit3->text(), formas());
  EXPECT_TRUE(picker()->isVisible());
  EXPECT_EQ(foco(), lista());

  componentes().post();
  EXPECT_EQ(consulta(QStringLiteral("select GRUPOPRECO as LINHA from COMPONEN")),
            QStringList{QStringLiteral("Cápsulas, Cremes, Cápsulas")});
}

TEST_F(SeletorDeFormas, AListPastSixtyCharactersKeepsItsFirstSixty) {
  abrePorDuploClique();
  QString juntas;
  // "Soluções orais" has 14 characters and each join adds 16, giving 14, 30, 46, then 62 cut to
  // 60. The fifth pick adds nothing because the text is already at 60.
  for (int vez = 0; vez < 5; ++vez) {
    escolhe(QStringLiteral("Soluções orais"));
    juntas = (juntas.isEmpty() ? QString() : juntas + QStringLiteral(", ")) + QStringLiteral("Soluções orais");
    EXPECT_EQ(formas(), juntas.left(60)) << vez;
    // Continues from the stored, already cut text, as the screen does.
    juntas = formas();
  }
  componentes().post();
  EXPECT_EQ(consulta(QStringLiteral("select GRUPOPRECO as LINHA from COMPONEN")),
            QStringList{QStringLiteral("Soluções orais, Soluções orais, Soluções orais, Soluções ora")});
}

TEST_F(SeletorDeFormas, TheMenuItemOpensTheListAndEscClosesItLeavingTheFormsAsTheyWere) {
  componentes().fieldByName(u"GRUPOPRECO").setAsString(QStringLiteral("Cremes"));
  painel().DBEdit3->setFocus(Qt::MouseFocusReason);
  QContextMenuEvent direito(QContextMenuEvent::Mouse, {5, 5}, painel().DBEdit3->mapToGlobal(QPoint(5, 5)));
  // Sent directly to DBEdit3, so the screen's own popup handling runs without a real right click.
  QApplication::sendEvent(painel().DBEdit3, &direito);
  auto *menu = painel().findChild<QMenu *>(QStringLiteral("PopupMenu3"));
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Relação de Formas Farmacêuticas"));
  // Down highlights the single action, and Return triggers it.
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return foco() == lista(); }));
  EXPECT_TRUE(picker()->isVisible());

  tecla(Qt::Key_Down);
  // Esc discards the row highlighted by Down: the field keeps "Cremes" and the forms dataset
  // closes.
  tecla(Qt::Key_Escape);
  EXPECT_EQ(formas(), QStringLiteral("Cremes"));
  EXPECT_FALSE(picker()->isVisible());
  EXPECT_FALSE(dm().FormaFar.isOpen());
  EXPECT_EQ(foco(), painel().DBEdit3);
  // Gives queued events time to run, so a picker reopened by the editor regaining focus would show
  // up here.
  QTest::qWait(20);
  EXPECT_FALSE(picker()->isVisible());  // back in the editor without the list
  EXPECT_TRUE(caixas->texts.isEmpty());
}

TEST_F(SeletorDeFormas, LeavingTheListClosesItAndTheEditorOpensItAgainReadAfresh) {
  abrePorDuploClique();
  // Added after the list was opened, so it appears only if opening the list again reads the table.
  sql(QStringLiteral("insert into FORMAFAR (FORMAFARMA) values ('Xaropes')"));
  QTest::mouseClick(painel().DBEdit7, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return foco() == painel().DBEdit3; }));
  EXPECT_TRUE(picker()->isVisible());
  EXPECT_EQ(formasListadas().last(), QStringLiteral("Xaropes"));  // closed on leaving, read again on opening
}

TEST_F(SeletorDeFormas, CtrlDeleteInTheListDropsTheFormOnlyFromTheListShown) {
  abrePorDuploClique();
  clicaForma(QStringLiteral("Cremes"));
  // The question is recorded in caixas. The row leaves only the shown list, and FORMAFAR keeps all
  // four rows.
  tecla(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(caixas->texts, QStringList{QStringLiteral("Delete record?")});
  EXPECT_EQ(formasListadas(), QStringList({"Cápsulas", "Pomadas", "Soluções orais"}));
  EXPECT_TRUE(picker()->isVisible());  // the question is no leaving of the list
  EXPECT_EQ(consulta(QStringLiteral("select FORMAFARMA as LINHA from FORMAFAR order by FORMAFARMA")),
            QStringList({"Cremes", "Cápsulas", "Pomadas", "Soluções orais"}));
}

TEST_F(SeletorDeFormas, AnEmptyFormsTableGivesNothingToPick) {
  sql(QStringLiteral("delete from FORMAFAR"));
  abrePorDuploClique();
  // With no rows, neither Return nor a double click writes anything, so GRUPOPRECO stays null.
  tecla(Qt::Key_Return);
  QTest::mouseDClick(lista()->viewport(), Qt::LeftButton);
  EXPECT_TRUE(componentes().fieldByName(u"GRUPOPRECO").isNull());
  EXPECT_TRUE(caixas->texts.isEmpty());
}

TEST_F(SeletorDeFormas, SearchAndTableButtonsHideThePickerAndLeaveTheListOpen) {
  struct Caso {
    QPushButton *botao;
    std::function<void()> fecha;
  };
  // Each fecha closes what its button opened, Esc for the search and BitBtn13 for the table panel,
  // so the next case starts from the plain screen.
  const Caso casos[] = {
      {painel().BotPesqcomp, [&] { tecla(Qt::Key_Escape); }},
      {painel().botgradecomp, [&] { painel().pnlTabelaComp->BitBtn13->click(); }},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.botao->objectName().toStdString());
    componentes().edit();
    painel().DBEdit3->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(picker()->isVisible());
    // The buttons work only while browsing, so the edit is cancelled after the picker has been
    // shown.
    componentes().cancel();  // back to browsing, where the buttons work
    c.botao->click();
    EXPECT_FALSE(picker()->isVisible());
    EXPECT_TRUE(dm().FormaFar.isOpen());
    c.fecha();
  }
}
