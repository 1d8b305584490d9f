/*
 * Drives a packaging item through its life on the main form, against a real database prepared by
 * the ProgramaLogado fixture. The tests cover how a new code is chosen, the defaults written on
 * insert, the switch between edit and navigation layouts, the cancel on a blank description or
 * code, immediate storing with a re-read, deletion together with associated items, and the
 * associated-item list following the cursor. Each test seeds rows with componente and
 * itemAssociado before inicia() starts the program, then works the dataset or the panel's editors.
 * It checks both the dataset's state and the stored rows read back through componentesGravados or
 * consulta. The texts of a MessageBoxAnswerer are compared with the messages the program is
 * expected to show.
 */
#include "src/firebird/database_error.h"
#include "tests/program/lifecycle/programa_logado.h"
#include "tests/support/message_box_answerer.h"

#include <QApplication>

namespace {

// Every blank-description or blank-code path below expects exactly this one message and nothing
// else.
const QString kBranco = QStringLiteral("Descrição e/ou Código em branco. Cadastro será Cancelado.");

}  // namespace

TEST_F(ProgramaLogado, NewItemCodeIsOneMoreThanTheLargestOfTheWholeTable) {
  // Worked cases: with 000007 and 000123 stored, the new code is 000124. When the largest code is
  // not a number (ABC sorts above 000005, or 12X), numbering restarts at 000001. A leading space
  // still reads as a number, so " 41" gives 000042.
  struct Caso {
    QStringList codigos;  // of other groups' items already stored
    QString esperado;
  };
  const Caso casos[] = {
      {{}, QStringLiteral("000001")},
      {{QStringLiteral("000007"), QStringLiteral("000123")}, QStringLiteral("000124")},
      {{QStringLiteral("000005"), QStringLiteral("ABC")}, QStringLiteral("000001")},
      {{QStringLiteral(" 41")}, QStringLiteral("000042")},
      {{QStringLiteral("12X")}, QStringLiteral("000001")},
  };
  inicia();
  for (const Caso &c : casos) {
    // Each case starts from an empty table so that codes left by an earlier case cannot become the
    // maximum.
    sql(QStringLiteral("delete from COMPONEN"));
    // Stored in group MP, not the packaging group, to show that the maximum is taken over the
    // whole table.
    for (const QString &codigo : c.codigos) componente(codigo, QStringLiteral("Acido"), QStringLiteral("MP"));
    componentes().insert();
    EXPECT_EQ(componentes().fieldByName(u"CODIGO").asString(), c.esperado) << c.codigos.join(u',').toStdString();
    // The code editor must show the same value that was written into the field.
    EXPECT_EQ(painel().DBEdit50->text(), c.esperado);
    // Cancelling discards the insert, so no case stores a row that the next one would see.
    componentes().cancel();
  }
}

TEST_F(ProgramaLogado, NewItemGetsItsDefaultsInOrderAndTheEditLayout) {
  componente(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia();
  // Made read-only first so that the check below proves the insert lifts it.
  painel().DBEdit1->setReadOnly(true);
  QStringList escritos;
  // Records every field write, as NAME=value, in the order the data source reports it.
  QObject::connect(&dm().Componentes.source, &ds::DataSource::fieldChanged,
                   [&](const ds::Field &f) { escritos << f.fieldName() + u'=' + f.asString(); });
  componentes().insert();
  // The order is part of the contract: the code comes first, here 000002 because 000001 is stored,
  // then the group and the unit and factor defaults.
  EXPECT_EQ(escritos, QStringList({"CODIGO=000002", "GRUPO=EMB", "UNID=un", "UNID_VENDA=un", "DIVISORUNID=1",
                                   "USAR_FORMPRECO=S", "FATORCORRECAO=1", "FATORDILUICAO=1", "DENSIDADE=1", "GRUPOF=N",
                                   "USOCONTINUO=N", "USAEXCIPIENTE=N", "CONTROLADA=Não"}));
  EXPECT_TRUE(componentes().fieldByName(u"COMPONENTE").isNull());
  EXPECT_EQ(componentes().state(), ds::DataSetState::Insert);
  EXPECT_TRUE(layoutEdicao());
  EXPECT_FALSE(painel().DBEdit1->isReadOnly());
  // Focus may arrive through the event loop, so the test waits for it instead of checking at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == painel().DBEdit1; }));
  // The associated-items query points at the new code before the row is ever posted.
  EXPECT_TRUE(dm().ItensAss.command.text().endsWith(QStringLiteral("where CODIGOCOMP = '000002'")));
}

TEST_F(ProgramaLogado, EditSwitchesToTheEditLayoutOnlyWhileThePackagingPanelShows) {
  componente(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia();
  // Read-only again, so that the edit below has to lift it.
  painel().DBEdit1->setReadOnly(true);
  componentes().edit();
  EXPECT_TRUE(layoutEdicao());
  EXPECT_FALSE(painel().DBEdit1->isReadOnly());
  componentes().cancel();
  // Cancelling the edit brings back the navigation layout.
  EXPECT_TRUE(layoutNavegacao());

  // With the panel hidden, edit still enters the Edit state, but the editor stays disabled: the
  // layout is not switched.
  painel().hide();
  componentes().edit();
  EXPECT_EQ(componentes().state(), ds::DataSetState::Edit);
  EXPECT_FALSE(painel().DBEdit2->isEnabled());
}

TEST_F(ProgramaLogado, BlankDescriptionOrCodeCancelsWithItsMessage) {
  struct Caso {
    const char *nome;
    std::function<void()> prepara;  // leaves a row being inserted or changed
    std::function<void()> grava;
  };
  // Four different ways of leaving a blank row, all ending in the same cancel.
  const Caso casos[] = {
      {"new item, post", [&] { componentes().insert(); }, [&] { componentes().post(); }},
      {"new item, cursor moved away untouched", [&] { componentes().insert(); }, [&] { componentes().last(); }},
      {"changed item, description cleared",
       [&] {
         componentes().edit();
         // Emptying the description of an item that is already stored.
         painel().DBEdit1->clear();
       },
       [&] { componentes().post(); }},
      {"changed item, code editor empty",
       [&] {
         componentes().edit();
         // Emptying only the code editor is enough to bring the message.
         painel().DBEdit50->clear();
       },
       [&] { componentes().post(); }},
  };
  componente(QStringLiteral("000001"), QStringLiteral("Pote"));
  inicia();
  for (const Caso &c : casos) {
    // A fresh answerer for each case, so that its texts hold only that case's message.
    MessageBoxAnswerer respostas;
    componentes().first();
    c.prepara();
    c.grava();
    EXPECT_EQ(respostas.texts, QStringList{kBranco}) << c.nome;
    EXPECT_EQ(componentes().state(), ds::DataSetState::Browse) << c.nome;
    // The cancel drops the insert and restores the stored row: one row, still described as Pote.
    EXPECT_EQ(componentes().recordCount(), 1) << c.nome;
    EXPECT_EQ(componentes().changeCount(), 0) << c.nome;
    EXPECT_EQ(componentes().fieldByName(u"COMPONENTE").asString(), QStringLiteral("Pote")) << c.nome;
    EXPECT_TRUE(layoutNavegacao()) << c.nome;
  }
  // Across all four cases nothing reached the database.
  EXPECT_EQ(componentesGravados(), QStringList{"000001 Pote"});
}

TEST_F(ProgramaLogado, StoredItemReachesTheDatabaseAtOnceAndTheRowsAreReadAgainAroundIt) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  componente(QStringLiteral("000002"), QStringLiteral("Zeta"));
  inicia();
  componentes().last();
  // The insert happens while the cursor is on the last row, which matters for where the new row
  // ends up.
  componentes().insert();
  // Capitals, an accent and single quotes: the stored text shows the description normalised, with
  // the quotes kept as typed.
  painel().DBEdit1->setText(QStringLiteral("ÁBACO 'X'"));
  componentes().post();

  // Stored at once with the next code, 000003, without any further step.
  EXPECT_EQ(componentesGravados(), QStringList({"000001 Alfa", "000002 Zeta", "000003 abaco 'x'"}));
  // Inserted before the last row, it sorts after it (the column's order puts
  // small letters last); the cursor and the associated items follow it.
  EXPECT_EQ(painel().DBEdit1->text(), QStringLiteral("abaco 'x'"));
  EXPECT_EQ(componentes().recordCount(), 3);
  EXPECT_EQ(componentes().recordNumber(), 3);
  EXPECT_EQ(componentes().fieldByName(u"CODIGO").asString(), QStringLiteral("000003"));
  // A change count of zero means the stored row is not left pending in the dataset.
  EXPECT_EQ(componentes().changeCount(), 0);
  EXPECT_TRUE(layoutNavegacao());
  EXPECT_TRUE(dm().ItensAss.command.text().endsWith(QStringLiteral("'000003'")));

  // Changing an item that is already stored goes through the same normalisation: "zeta ÂMBAR" is
  // stored as "Zeta ambar".
  ASSERT_TRUE(componentes().locate(u"CODIGO", QStringLiteral("000002")));
  componentes().edit();
  painel().DBEdit1->setText(QStringLiteral("zeta ÂMBAR"));
  componentes().post();
  EXPECT_EQ(componentesGravados(), QStringList({"000001 Alfa", "000002 Zeta ambar", "000003 abaco 'x'"}));
}

TEST_F(ProgramaLogado, PostFailingInTheDatasetShowsItsMessageAndKeepsTheRow) {
  inicia();
  MessageBoxAnswerer respostas;
  componentes().insert();
  // A null code makes the dataset's own required-field check fail.
  componentes().fieldByName(u"CODIGO").clear();
  painel().DBEdit1->setText(QStringLiteral("Pote"));
  // With a code showing in the editor, the blank-code rule passes, so the only failure left is the
  // dataset's.
  painel().DBEdit50->setDataSource(nullptr);  // shows a code that the row does not hold
  painel().DBEdit50->setText(QStringLiteral("000001"));
  // Post still throws after showing the message, and the row stays in Insert for the user.
  EXPECT_THROW(componentes().post(), EDatabaseError);
  EXPECT_EQ(respostas.texts, QStringList{"Field 'CODIGO' must have a value"});
  EXPECT_EQ(componentes().state(), ds::DataSetState::Insert);
}

TEST_F(ProgramaLogado, DeletingAnItemRemovesItsAssociatedItemsFirst) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  componente(QStringLiteral("000002"), QStringLiteral("Beta"));
  itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000001"));
  itemAssociado(QStringLiteral("Rotulo"), QStringLiteral("000001"));
  itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000002"));
  inicia();
  componentes().first();
  // Deletes Alfa, the first row, which owns two associated items.
  componentes().deleteRecord();

  EXPECT_EQ(componentesGravados(), QStringList{"000002 Beta"});
  // Only Beta's associated item remains: Alfa's two went with it.
  EXPECT_EQ(consulta(QStringLiteral("select SUBSTANCIA || ' ' || CODIGOCOMP as LINHA from ITENSASS")),
            QStringList{"Tampa 000002"});
  EXPECT_EQ(componentes().recordCount(), 1);
  EXPECT_EQ(dm().ItensAss.recordCount(), 1);  // the list of the item now under the cursor
}

TEST_F(ProgramaLogado, AssociatedItemsFollowTheCursor) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  componente(QStringLiteral("000002"), QStringLiteral("Beta"));
  componente(QStringLiteral("000003"), QStringLiteral("Gama"));
  itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000001"));
  itemAssociado(QStringLiteral("Rotulo"), QStringLiteral("000001"));
  itemAssociado(QStringLiteral("Tampa"), QStringLiteral("000002"));
  inicia();
  // Each step comes with the count it expects: 000001 has two associated items, 000002 has one,
  // 000003 has none, and going back to the first gives two again.
  const std::pair<std::function<void()>, int> passos[] = {{[&] {}, 2},
                                                          {[&] { componentes().next(); }, 1},
                                                          {[&] { componentes().next(); }, 0},
                                                          {[&] { componentes().first(); }, 2}};
  for (const auto &[passo, esperados] : passos) {
    passo();
    const QString codigo = componentes().fieldByName(u"CODIGO").asString();
    EXPECT_EQ(dm().ItensAss.recordCount(), esperados) << codigo.toStdString();
    // Every listed associated item must belong to the code now under the cursor.
    for (dm().ItensAss.first(); !dm().ItensAss.atEnd(); dm().ItensAss.next())
      EXPECT_EQ(dm().ItensAss.fieldByName(u"CODIGOCOMP").asString(), codigo);
  }
}

TEST_F(ProgramaLogado, NewAssociatedItemGetsItsDefaultsAndIsStoredAtOnce) {
  componente(QStringLiteral("000001"), QStringLiteral("Alfa"));
  inicia();
  // The new associated item takes its CODIGOCOMP from the item under the cursor.
  dm().ItensAss.insert();
  EXPECT_EQ(dm().ItensAss.fieldByName(u"CODIGOCOMP").asString(), QStringLiteral("000001"));
  EXPECT_EQ(dm().ItensAss.fieldByName(u"APLICARSOBRE").asString(), QStringLiteral("Componente"));
  EXPECT_EQ(dm().ItensAss.fieldByName(u"UNIDADE").asString(), QStringLiteral("un"));
  dm().ItensAss.fieldByName(u"SUBSTANCIA").setAsString(QStringLiteral("Tampa"));
  // Stored at once, so the database holds the row and the dataset has no pending change.
  dm().ItensAss.post();
  EXPECT_EQ(consulta(QStringLiteral("select SUBSTANCIA || ' ' || CODIGOCOMP || ' ' || UNIDADE as LINHA from ITENSASS")),
            QStringList{"Tampa 000001 un"});
  EXPECT_EQ(dm().ItensAss.changeCount(), 0);
}

TEST_F(ProgramaLogado, ClosingTheWindowWhileInsertingStoresTheRowThroughTheRules) {
  inicia();
  componentes().insert();
  painel().DBEdit1->setText(QStringLiteral("POTE ÂMBAR"));
  // Closing the form stores the pending insert with its generated code and normalised description,
  // and closes the dataset.
  form().close();
  EXPECT_FALSE(componentes().isOpen());
  EXPECT_EQ(componentesGravados(), QStringList{"000001 Pote ambar"});
}
