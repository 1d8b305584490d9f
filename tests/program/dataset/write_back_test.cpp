/*
 * Tests how a ClientDataSet writes its pending changes back to the COMPONEN and ITENSASS tables.
 * The WriteBack fixture seeds three packaging rows in a temporary central database and opens a
 * Chain over them with typed fields. The tests then edit through the data set and check the result
 * with separate queries. They cover the SQL that writeStatementFor builds, conflicts with a second
 * workstation, error limits that decide commit or rollback, changed keys, lost connections and
 * refresh positioning.
 */
#include "src/dataset/write_statement.h"
#include "src/firebird/database_error.h"
#include "tests/program/dataset/chain_fixture.h"
#include "tests/program/dataset/qt_printing.h"

#include <gtest/gtest.h>

using namespace ds;
using fb::Decimal;
using fb::Value;

namespace {

// Only GRUPO 'EMB' rows are selected, ordered by description, so the seeded rows read Frasco,
// Pote, Tampa as records 1 to 3. FAMILIA is not selected, so the data set never sees it.
const QString kItems = QStringLiteral(
    "select CODIGO, COMPONENTE, GRUPO, CUSTOUNITR, ESTOQUECRITICO, TEMPOMANIP, FICHATECNICA, VALIDADE "
    "from COMPONEN where GRUPO = 'EMB' order by COMPONENTE");

QList<FieldDef> itemFields() {
  // CODIGO is the only key column, so updates and deletes in ByKey mode find rows by it alone.
  return {FieldDef::text("CODIGO", 20).asKey().asRequired(),
          FieldDef::text("COMPONENTE", 70),
          FieldDef::text("GRUPO", 5),
          FieldDef::decimal("CUSTOUNITR", 15, 8),
          FieldDef::floating("ESTOQUECRITICO"),
          FieldDef::integer("TEMPOMANIP"),
          FieldDef::blob("FICHATECNICA"),
          FieldDef::timestamp("VALIDADE")};
}

class WriteBack : public ::testing::Test {
 protected:
  WriteBack() {
    // Each string is the values list for one seeded row; FAMILIA is filled here only, so later
    // tests can tell whether an update overwrote a column it did not change.
    for (const char *row : {"'000001', 'Frasco', 'EMB', 'Vidros'", "'000002', 'Pote', 'EMB', 'Plasticos'",
                            "'000003', 'Tampa', 'EMB', 'Plasticos'"})
      connection.executeDirect(
          QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, FAMILIA) values (%1)").arg(row));
  }
  // The Chain is owned by the returned pointer; field definitions must be set before open so the
  // typed conversions below apply.
  std::unique_ptr<Chain> openItems() {
    auto chain = std::make_unique<Chain>(connection, kItems);
    chain->dataSet.setFieldDefs(itemFields());
    chain->dataSet.open();
    return chain;
  }
  // Reads one column through the fixture's own connection, outside the data set, so it shows what
  // was actually stored.
  QString column(const QString &code, const QString &name) {
    return scalar(connection, QStringLiteral("select %1 from COMPONEN where CODIGO = '%2'").arg(name, code));
  }
  // Locates by key, edits one field and posts, which queues one change in the data set's log; the
  // ASSERT stops the test if the row is absent.
  void change(ClientDataSet &d, const QString &code, const char *field, const QString &text) {
    ASSERT_TRUE(d.locate(u"CODIGO", code));
    d.edit();
    d.fieldByName(QString::fromLatin1(field)).setAsString(text);
    d.post();
  }

  // Declared before connection, so the reference is bound after the database exists.
  TempCentralDatabase db;
  fb::Connection &connection = db.connection();
};

}  // namespace

TEST_F(WriteBack, ChangesReachTheTableInTheirOrderAndExactly) {
  auto chain = openItems();
  ClientDataSet &d = chain->dataSet;
  // The text holds quotes, a backslash and statement text, and the test expects it stored verbatim
  // in both a text and a blob column.
  const QString hostile = QStringLiteral("O'Brien \\ '); drop table COMPONEN; --");
  d.insert();
  d.fieldByName(u"Codigo").setAsString("000004");
  d.fieldByName(u"Componente").setAsString(hostile);
  d.fieldByName(u"Grupo").setAsString("EMB");
  // The comma is the decimal separator: "1234567,12345678" becomes Decimal{123456712345678, 8},
  // and "1,5e3" becomes 1500.0.
  d.fieldByName(u"CustoUnitR").setAsString("1234567,12345678");
  d.fieldByName(u"EstoqueCritico").setAsString("1,5e3");
  d.fieldByName(u"TempoManip").setAsInteger(-7);
  // 40000 accented characters push the blob well past a short string, with the hostile text at the
  // end.
  d.fieldByName(u"FichaTecnica").setAsString(QString(40000, u'ã') + hostile);
  d.fieldByName(u"Validade").setAsString("09/12/2026 14:05:09");
  d.post();
  d.edit();  // a second change of the new row merges into its insert
  d.fieldByName(u"TempoManip").setAsInteger(8);
  d.post();
  change(d, "000002", "COMPONENTE", "Pote d'água");
  ASSERT_TRUE(d.locate(u"CODIGO", "000003"));
  d.deleteRecord();
  // Three entries: the insert with TempoManip merged to 8, the update of 000002 and the delete of
  // 000003.
  ASSERT_EQ(d.changeCount(), 3);

  // -1 sets no error limit; the return value is the number of failed changes, and a successful
  // apply empties the log.
  EXPECT_EQ(d.applyUpdates(-1), 0);
  EXPECT_EQ(d.changeCount(), 0);
  fb::Transaction read(connection);
  const fb::ResultSet stored = read.select(
      "select COMPONENTE, CUSTOUNITR, ESTOQUECRITICO, TEMPOMANIP, FICHATECNICA, VALIDADE from COMPONEN where CODIGO = "
      "'000004'");
  ASSERT_EQ(stored.rows.size(), 1);
  EXPECT_EQ(stored.rows[0],
            QList<Value>({hostile, Decimal{123456712345678, 8}, 1500.0, Value(8), QString(40000, u'ã') + hostile,
                          QDateTime(QDate(2026, 12, 9), QTime(14, 5, 9))}));
  EXPECT_EQ(column("000002", "COMPONENTE"), "Pote d'água");
  EXPECT_EQ(column("000002", "FAMILIA"), "Plasticos");  // carried: an update writes only what changed
  // scalar is expected to give "<no row>" when the select finds nothing, which shows the delete
  // reached the table.
  EXPECT_EQ(column("000003", "CODIGO"), "<no row>");
}

TEST_F(WriteBack, StatementsFindRowsByKeyOrByEveryColumn) {
  // Each entry is a name, whether it is in the key, and a third flag; columns with the flag false
  // (the blob) are left out of an all-columns where clause, and the nameless column is never
  // written.
  const QList<WriteColumn> columns = {{"CODIGO", true, true},
                                      {"COMPONENTE", false, true},
                                      {"GRUPO", false, true},
                                      {"FICHATECNICA", false, false},
                                      {QString(), false, true}};
  // Only COMPONENTE and the nameless column differ between original and current values, so the set
  // clause names COMPONENTE alone.
  const Change update{ChangeKind::Update,
                      1,
                      {"000001", "Frasco", Value(), "ficha", Value(9)},
                      {"000001", "Frasco 'A'", Value(), "ficha", Value(10)}};
  // A delete carries only the original values, since it matches the row as it was read.
  const Change removal{ChangeKind::Delete, 1, update.original, {}};
  const Change insert{ChangeKind::Insert, 2, {}, {"000009", Value(), "EMB", "ficha", Value(3)}};
  // Parameters come set values first, then where values. A null original, like GRUPO, becomes "is
  // null" with no parameter, so by all columns the update has three parameters: "Frasco 'A'",
  // "000001" and "Frasco".
  const QList<std::tuple<const char *, Change, UpdateMode, QString, std::vector<Value>>> cases = {
      {"update by key",
       update,
       UpdateMode::ByKey,
       "update COMPONEN set COMPONENTE = ? where CODIGO = ?",
       {"Frasco 'A'", "000001"}},
      {"update by all columns",
       update,
       UpdateMode::ByAllColumns,
       "update COMPONEN set COMPONENTE = ? where CODIGO = ? and COMPONENTE = ? and GRUPO is null",
       {"Frasco 'A'", "000001", "Frasco"}},
      {"delete by key", removal, UpdateMode::ByKey, "delete from COMPONEN where CODIGO = ?", {"000001"}},
      {"delete by all columns",
       removal,
       UpdateMode::ByAllColumns,
       "delete from COMPONEN where CODIGO = ? and COMPONENTE = ? and GRUPO is null",
       {"000001", "Frasco"}},
      {"insert leaves out empty columns",
       insert,
       UpdateMode::ByKey,
       "insert into COMPONEN (CODIGO, GRUPO, FICHATECNICA) values (?, ?, ?)",
       {"000009", "EMB", "ficha"}},
  };
  // SCOPED_TRACE tags any failure with the case label.
  for (const auto &[label, change, mode, sql, parameters] : cases) {
    SCOPED_TRACE(label);
    const WriteStatement statement = writeStatementFor(change, "COMPONEN", columns, mode);
    EXPECT_EQ(statement.sql, sql);
    EXPECT_EQ(statement.parameters, parameters);
  }
  // With two key columns both go into the where clause, joined by "and"; QUANTIDADE, not a key, is
  // left out in ByKey mode.
  const QList<WriteColumn> associated = {
      {"SUBSTANCIA", true, true}, {"CODIGOCOMP", true, true}, {"QUANTIDADE", false, true}};
  const Change item{ChangeKind::Delete, 3, {"Tampa", "000001", Decimal{200, 2}}, {}};
  EXPECT_EQ(writeStatementFor(item, "ITENSASS", associated, UpdateMode::ByKey).sql,
            "delete from ITENSASS where SUBSTANCIA = ? and CODIGOCOMP = ?");

  // With no key column left, ByKey has nothing to find the row by and must throw.
  QList<WriteColumn> keyless = columns;
  keyless[0].inKey = false;
  EXPECT_THROW(writeStatementFor(update, "COMPONEN", keyless, UpdateMode::ByKey), EDatabaseError);
}

// The other workstation commits before our changes are applied. So the update of 000001 meets a
// row whose CUSTOUNITR has moved, and the update of 000002 meets no row.
TEST_F(WriteBack, AnotherWorkstationsChangesMeetOurs) {
  auto chain = openItems();
  ClientDataSet &d = chain->dataSet;
  auto other = secondWorkstation(db);
  other->executeDirect("update COMPONEN set CUSTOUNITR = 2.5 where CODIGO = '000001'");
  other->executeDirect("delete from COMPONEN where CODIGO = '000002'");

  change(d, "000001", "COMPONENTE", "Frasco ambar");
  change(d, "000002", "COMPONENTE", "Pote branco");
  EXPECT_EQ(d.applyUpdates(-1), 1);
  // The last writer of each column wins; the row deleted elsewhere is not found.
  EXPECT_EQ(column("000001", "COMPONENTE"), "Frasco ambar");
  // Our update wrote only COMPONENTE, so the other workstation's cost survives, shown with a comma
  // separator.
  EXPECT_EQ(column("000001", "CUSTOUNITR"), "2,5");
  ASSERT_EQ(d.changeCount(), 1);
  // The refused change stays in the log with our values and the server's reason, so it can be
  // retried or dropped.
  EXPECT_EQ(d.changeLog().changes()[0].current[1], Value("Pote branco"));
  EXPECT_EQ(d.changeLog().changes()[0].failure, "Record not found or changed by another user");

  // Refresh must throw while changes are pending; ADD_FAILURE records it if it returns.
  try {
    d.refresh();
    ADD_FAILURE();
  } catch (const EDatabaseError &failure) {
    EXPECT_EQ(failure.message(), "Must apply updates before refreshing data");
  }
  // The refused refresh left the data set as it was, with the locally edited 000002 still present.
  EXPECT_EQ(d.recordCount(), 3);
  EXPECT_EQ(d.fieldByName(u"COMPONENTE").asString(), "Pote branco");
  EXPECT_EQ(d.applyUpdates(-1), 1);  // sent again, refused again

  d.cancelUpdates();  // given up: the rows as the database has them now
  EXPECT_EQ(d.changeCount(), 0);
  EXPECT_EQ(d.recordCount(), 2);
  EXPECT_FALSE(d.locate(u"CODIGO", "000002"));
}

// Commit or rollback follows the limit. -1 has no limit, so two failures still commit. With limit
// 1, one failure commits but two roll back. With limit 0, even one failure rolls back.
TEST_F(WriteBack, ErrorLimitsCommitOrRollBackTheBatch) {
  struct Limit {
    int maxErrors;
    int failures;
    bool committed;
  };
  for (const Limit limit : {Limit{-1, 2, true}, Limit{1, 1, true}, Limit{1, 2, false}, Limit{0, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "limit " << limit.maxErrors << ", failures " << limit.failures);
    // A committed run changed 000003, so each run resets it before opening a fresh chain.
    connection.executeDirect("update COMPONEN set COMPONENTE = 'Tampa' where CODIGO = '000003'");
    auto chain = openItems();
    ClientDataSet &d = chain->dataSet;
    // The second workstation is opened before the changes, so its delete below happens after our
    // data set has read 000002.
    auto other = secondWorkstation(db);
    change(d, "000003", "COMPONENTE", "Tampa rosca");
    // Refused by the server: a code that exists. Not found: a row removed elsewhere.
    d.insert();
    d.fieldByName(u"CODIGO").setAsString("000001");
    d.post();
    // Only the two-failure cases add the update of a row then deleted elsewhere.
    if (limit.failures == 2) {
      change(d, "000002", "COMPONENTE", "Pote branco");
      other->executeDirect("delete from COMPONEN where CODIGO = '000002'");
    }
    EXPECT_EQ(d.applyUpdates(limit.maxErrors), limit.failures);
    EXPECT_EQ(column("000003", "COMPONENTE"), limit.committed ? "Tampa rosca" : "Tampa");
    // After a rollback the successful update of 000003 is also kept pending, so the count is one
    // more than the failures.
    EXPECT_EQ(d.changeCount(), limit.committed ? limit.failures : limit.failures + 1);
    const auto &changes = d.changeLog().changes();
    const auto refused =
        std::find_if(changes.begin(), changes.end(), [](auto &c) { return c.kind == ChangeKind::Insert; });
    ASSERT_NE(refused, changes.end());
    EXPECT_TRUE(refused->failure.contains("PRIMARY")) << refused->failure;
    // Puts 000002 back for the next run, whether or not it was deleted in this one.
    other->executeDirect("update or insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000002', 'Pote', 'EMB')");
  }
}

// The update's where clause uses the original CODIGO, so the row is found and its key rewritten.
TEST_F(WriteBack, AChangedKeyIsFoundByItsOldValue) {
  auto chain = openItems();
  ClientDataSet &d = chain->dataSet;
  change(d, "000001", "CODIGO", "000101");
  EXPECT_EQ(d.applyUpdates(-1), 0);
  EXPECT_EQ(column("000101", "COMPONENTE"), "Frasco");

  // The edit and the delete collapse into one delete, which uses the key as first read, 000002,
  // not the edited 000102.
  change(d, "000002", "CODIGO", "000102");  // changed, then removed: the delete finds the stored key
  d.deleteRecord();
  ASSERT_EQ(d.changeCount(), 1);
  EXPECT_EQ(d.applyUpdates(-1), 0);
  EXPECT_EQ(column("000002", "CODIGO"), "<no row>");
}

// In ByAllColumns mode every selected column, UNIDADE included, is in the where clause. So a
// change to any of them elsewhere makes the row unfindable.
TEST_F(WriteBack, ByEveryColumnAnyChangeElsewhereHidesTheRow) {
  connection.executeDirect("insert into ITENSASS (SUBSTANCIA, CODIGOCOMP, QUANTIDADE) values ('Tampa', '000001', 2)");
  connection.executeDirect("insert into ITENSASS (SUBSTANCIA, CODIGOCOMP, QUANTIDADE) values ('Rotulo', '000001', 1)");
  // Ordered by SUBSTANCIA, the first record is Rotulo and the next is Tampa, so 3,5 goes to Rotulo
  // and 4 to Tampa.
  Chain chain(connection, "select SUBSTANCIA, CODIGOCOMP, QUANTIDADE, UNIDADE from ITENSASS order by SUBSTANCIA",
              UpdateMode::ByAllColumns);
  ClientDataSet &d = chain.dataSet;
  d.open();
  d.edit();
  d.fieldByName(u"Quantidade").setAsString("3,5");
  d.post();
  d.next();
  d.edit();
  d.fieldByName(u"Quantidade").setAsString("4");
  d.post();
  auto other = secondWorkstation(db);
  other->executeDirect("update ITENSASS set UNIDADE = 'un' where SUBSTANCIA = 'Tampa'");
  // Tampa's UNIDADE is now 'un' while our where clause expects null, so only Tampa fails and keeps
  // its stored 2.
  EXPECT_EQ(d.applyUpdates(-1), 1);
  EXPECT_EQ(scalar(connection, "select QUANTIDADE from ITENSASS where SUBSTANCIA = 'Rotulo'"), "3,5");
  EXPECT_EQ(scalar(connection, "select QUANTIDADE from ITENSASS where SUBSTANCIA = 'Tampa'"), "2");
}

TEST_F(WriteBack, ALostConnectionKeepsThePendingChanges) {
  auto chain = openItems();
  ClientDataSet &d = chain->dataSet;
  change(d, "000001", "COMPONENTE", "Frasco ambar");
  // With the connection closed, applyUpdates throws instead of counting failures, and the log is
  // left whole for a retry after reopening.
  connection.close();
  EXPECT_THROW(d.applyUpdates(-1), EDatabaseError);
  EXPECT_EQ(d.changeCount(), 1);
  connection.open();
  EXPECT_EQ(d.applyUpdates(-1), 0);
  EXPECT_EQ(column("000001", "COMPONENTE"), "Frasco ambar");
}

// Refresh rereads the query and returns to the same record number, not to the same row.
TEST_F(WriteBack, RefreshKeepsTheRecordNumber) {
  auto chain = openItems();
  ClientDataSet &d = chain->dataSet;
  d.last();
  // Bisnaga sorts first, making the rows Bisnaga, Frasco, Pote, Tampa, so position 3 now holds
  // Pote.
  connection.executeDirect("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('000004', 'Bisnaga', 'EMB')");
  d.refresh();
  EXPECT_EQ(d.recordNumber(), 3);
  EXPECT_EQ(d.fieldByName(u"COMPONENTE").asString(), "Pote");  // whatever row now has the position
  // Two rows remain, Bisnaga and Frasco, so the old position 3 is past the end and is clamped to
  // the last row.
  connection.executeDirect("delete from COMPONEN where CODIGO in ('000002', '000003')");
  d.refresh();
  EXPECT_EQ(d.recordNumber(), 2);  // fewer rows: the last one
  EXPECT_EQ(d.recordCount(), 2);
}
