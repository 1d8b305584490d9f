/*
 * Exercises the database client layer against a throwaway central database. Each fixture test gets
 * a fresh TempCentralDatabase and talks to it through its Connection: executeDirect for single
 * statements, and a Transaction for selects, parameterised executes and prepared statements. The
 * tests check that every column kind round-trips exactly, and that row counts, nulls, aliases and
 * column metadata come back as the server reports them. They also check that uncommitted work is
 * dropped and that failures surface as EDatabaseError carrying the server's message. The
 * ClientLayerAttach tests build their own Connection to check failures at attach time.
 */
#include "src/firebird/connection.h"
#include "src/firebird/database_error.h"
#include "src/firebird/transaction.h"
#include "src/platform/exception_class.h"
#include "tests/support/temp_database.h"

#include <functional>
#include <gtest/gtest.h>

using namespace fb;

namespace {

class ClientLayer : public ::testing::Test {
 protected:
  // Declared before connection so it is built first, because the reference below is taken from it
  // during member initialisation.
  TempCentralDatabase db;
  Connection &connection = db.connection();
};

}  // namespace

TEST_F(ClientLayer, ReadsEachColumnTypeExactly) {
  connection.executeDirect(
      QStringLiteral("create table T (TXT varchar(10), FIX char(6), NUM numeric(15,8), DBL double precision, "
                     "INTEIRO integer, TS timestamp, MEMO blob sub_type text)"));
  // 70000 characters of a non-ASCII letter, so the memo cannot travel in one piece and its
  // encoding is exercised as well.
  const QString longMemo(70000, u'ç');  // spans several blob segments
  Transaction write(connection);
  write.execute(QStringLiteral("insert into T values (?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("Não"), QStringLiteral("ab"), Decimal{-123456789012345, 8}, 0.1, 42,
                 QDateTime(QDate(2026, 12, 9), QTime(14, 5, 9, 123)), longMemo});
  // Committed so that the separate read transaction below can see the row.
  write.commit();

  // The read transaction lives only inside the lambda, and the ResultSet it returns is used after
  // the transaction is gone.
  const ResultSet result = [&] {
    Transaction read(connection);
    return read.select(QStringLiteral("select TXT, FIX, NUM, DBL, INTEIRO, TS, MEMO from T"));
  }();
  ASSERT_EQ(result.rows.size(), 1);
  const auto &row = result.rows[0];
  EXPECT_EQ(row[0], Value(QStringLiteral("Não")));
  EXPECT_EQ(row[1], Value(QStringLiteral("ab    ")));  // fixed width keeps its blanks
  // -123456789012345 units at scale 8 is -1234567.89012345, and toString puts the given separator
  // where the point would be.
  EXPECT_EQ(row[2], Value(Decimal{-123456789012345, 8}));
  EXPECT_EQ(row[2].toString(u','), QStringLiteral("-1234567,89012345"));
  EXPECT_EQ(row[3], Value(0.1));
  EXPECT_EQ(row[4], Value(42));
  EXPECT_EQ(row[5], Value(QDateTime(QDate(2026, 12, 9), QTime(14, 5, 9, 123))));
  EXPECT_EQ(row[6], Value(longMemo));

  // CHAR and VARCHAR both report as Text, and the text blob reports as Blob.
  const QList<ColumnType> types = {ColumnType::Text,    ColumnType::Text,      ColumnType::Decimal, ColumnType::Double,
                                   ColumnType::Integer, ColumnType::Timestamp, ColumnType::Blob};
  for (int i = 0; i < types.size(); ++i) EXPECT_EQ(result.columns[i].type, types[i]) << i;
  // length is the declared varchar(10) size, scale is the numeric's 8, and relation is the table
  // the column came from.
  EXPECT_EQ(result.columns[0].length, 10);
  EXPECT_EQ(result.columns[2].scale, 8);
  EXPECT_EQ(result.columns[0].relation, QStringLiteral("T"));
}

TEST_F(ClientLayer, NullsAndAliasesComeBackAsAsked) {
  connection.executeDirect(QStringLiteral("insert into COMPONEN (CODIGO, GRUPO) values ('000007', 'EMB')"));
  Transaction read(connection);
  const ResultSet result = read.select(QStringLiteral("select Max(CODIGO) as UltCod, max(COMPONENTE) from Componen"));
  // The alias was written UltCod, yet the lower-case lookup still finds column 0, so indexOf does
  // not match case exactly.
  EXPECT_EQ(result.indexOf(u"ultcod"), 0);
  EXPECT_EQ(result.rows[0][0], Value(QStringLiteral("000007")));
  // COMPONENTE was never set on the one row, so its max is null.
  EXPECT_TRUE(result.rows[0][1].isNull());
  // A column with no table column behind it reports the function name MAX as its field.
  EXPECT_EQ(result.columns[0].field, QStringLiteral("MAX"));
}

TEST_F(ClientLayer, ExecuteDirectCountsTheRowsItTouched) {
  for (const char *code : {"1", "2", "3"})
    connection.executeDirect(
        QStringLiteral("insert into ITENSASS (SUBSTANCIA, CODIGOCOMP) values ('A%1', '9')").arg(code));
  // All three rows inserted above are updated, so the count is 3; the second delete finds none
  // left and returns 0.
  EXPECT_EQ(connection.executeDirect(QStringLiteral("update ITENSASS set UNIDADE = 'un'")), 3);
  EXPECT_EQ(connection.executeDirect(QStringLiteral("delete from ItensAss where CodigoComp = '9'")), 3);
  EXPECT_EQ(connection.executeDirect(QStringLiteral("delete from ItensAss where CodigoComp = '9'")), 0);
}

TEST_F(ClientLayer, PreparedStatementRunsManyTimesWithAnyKindOfValue) {
  Transaction t(connection);
  // Prepared once and run four times, with a null, a Decimal, a double and an int in the cost
  // column.
  PreparedStatement insert =
      t.prepare(QStringLiteral("insert into COMPONEN (CODIGO, CUSTOUNITR, FICHATECNICA) values (?, ?, ?)"));
  const std::vector<std::vector<Value>> rows = {
      {QStringLiteral("000001"), Value(), Value()},
      {QStringLiteral("000002"), Decimal{12345, 4}, QStringLiteral("Frasco âmbar")},
      {QStringLiteral("000003"), 2.5, Value()},
      {QStringLiteral("000004"), 7, QStringLiteral("")},
  };
  // Each execute returns the one row it inserted.
  for (const auto &row : rows) EXPECT_EQ(insert.execute(row), 1);
  const ResultSet result = t.select(QStringLiteral("select CUSTOUNITR, FICHATECNICA from COMPONEN order by CODIGO"));
  ASSERT_EQ(result.rows.size(), 4);
  EXPECT_TRUE(result.rows[0][0].isNull());
  // Decimal equality ignores scale, so this holds whatever scale the column stores at.
  EXPECT_EQ(result.rows[1][0], Value(Decimal{12345, 4}));
  EXPECT_EQ(result.rows[1][1], Value(QStringLiteral("Frasco âmbar")));
  // The double 2.5 and the int 7 come back as decimals at 8 places: 2.5 is 250000000 units and 7
  // is 700000000.
  EXPECT_EQ(result.rows[2][0], Value(Decimal{250000000, 8}));
  EXPECT_EQ(result.rows[3][0], Value(Decimal{700000000, 8}));
}

TEST_F(ClientLayer, ForcedWritesCanBeSwitchedForBulkLoads) {
  // Reads the forced-writes flag from the server's monitoring table, in a transaction of its own.
  auto mode = [&] {
    Transaction t(connection);
    return t.select(QStringLiteral("select mon$forced_writes from mon$database")).rows[0][0];
  };
  // The connection is closed before each change to parameters() and reopened after it, and the
  // flag read back follows the setting.
  connection.close();
  connection.parameters().forcedWrites = false;
  connection.open();
  EXPECT_EQ(mode(), Value(0));
  connection.close();
  connection.parameters().forcedWrites = true;
  connection.open();
  EXPECT_EQ(mode(), Value(1));
}

TEST_F(ClientLayer, UncommittedWorkIsRolledBack) {
  {
    // The transaction leaves scope without a commit, and the select below finds nothing, so
    // destruction rolls back.
    Transaction t(connection);
    t.execute(QStringLiteral("insert into FORMAFAR values ('Cápsula')"));
  }
  Transaction read(connection);
  EXPECT_TRUE(read.select(QStringLiteral("select * from FORMAFAR")).rows.isEmpty());
}

TEST_F(ClientLayer, FailuresCarryTheServerMessageAndTheirClass) {
  try {
    connection.executeDirect(QStringLiteral("select * from NAO_EXISTE"));
    // Reached only if executeDirect did not throw.
    FAIL() << "no failure";
  } catch (const EDatabaseError &e) {
    EXPECT_EQ(exceptionClassName(e), QStringLiteral("EDatabaseError"));
    // The message names the missing table, and sqlCode carries the numeric code the server gives
    // for this failure.
    EXPECT_TRUE(e.message().contains(QStringLiteral("NAO_EXISTE"))) << e.message().toStdString();
    EXPECT_EQ(e.sqlCode(), -204);
  }
  connection.executeDirect(QStringLiteral("insert into FORMAFAR values ('Creme')"));
  // The same value inserted twice must fail the second time; the test relies on FORMAFAR refusing
  // duplicates.
  EXPECT_THROW(connection.executeDirect(QStringLiteral("insert into FORMAFAR values ('Creme')")), EDatabaseError);
}

TEST_F(ClientLayer, RefusesTextTheDatabaseCannotHold) {
  Transaction t(connection);
  // A parameter holding characters the database cannot store is refused with EDatabaseError rather
  // than stored altered.
  EXPECT_THROW(t.execute(QStringLiteral("insert into FORMAFAR values (?)"), {QStringLiteral("日本")}), EDatabaseError);
}

TEST_F(ClientLayer, RefusesAValueHoldingANulBeforeItIsSent) {
  // An embedded QChar(0) inside otherwise ordinary text.
  const QString nul = QStringLiteral("Cre") + QChar(0) + QStringLiteral("me");
  auto inTransaction = [&](const QString &sql, const std::vector<Value> &parameters) {
    Transaction t(connection);
    t.execute(sql, parameters);
    t.commit();
  };
  struct Case {
    const char *name;
    std::function<void()> run;
  };
  // The NUL is tried in three places: spliced into the SQL text, as a text parameter, and as a
  // parameter bound to a blob column.
  const Case cases[] = {
      {"in the statement text",
       [&] { connection.executeDirect(QStringLiteral("insert into FORMAFAR values ('%1')").arg(nul)); }},
      {"a text parameter", [&] { inTransaction(QStringLiteral("insert into FORMAFAR values (?)"), {nul}); }},
      {"a parameter for a blob",
       [&] {
         inTransaction(QStringLiteral("insert into COMPONEN (CODIGO, FICHATECNICA) values (?, ?)"),
                       {QStringLiteral("000001"), nul});
       }},
  };
  // Each case must throw with the NUL message; ADD_FAILURE lets the loop go on so that every case
  // is checked.
  for (const Case &c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.name << ": sent";
    } catch (const EDatabaseError &e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("holds a NUL character")))
          << c.name << ": " << e.message().toStdString();
    }
  }
  auto rows = [&](const char *sql) {
    Transaction read(connection);
    return read.select(QString::fromLatin1(sql)).rows;
  };
  // Nothing reached either table, not even in part.
  EXPECT_TRUE(rows("select * from FORMAFAR").isEmpty());
  EXPECT_TRUE(rows("select * from COMPONEN").isEmpty());

  // Ordinary values still go through the same connection afterwards, by both routes, so a refusal
  // leaves it usable.
  connection.executeDirect(QStringLiteral("insert into FORMAFAR values ('Creme')"));
  inTransaction(QStringLiteral("insert into FORMAFAR values (?)"), {QStringLiteral("Gel")});
  const QList<QList<Value>> stored = {{QStringLiteral("Creme")}, {QStringLiteral("Gel")}};
  EXPECT_EQ(rows("select * from FORMAFAR order by 1"), stored);
}

TEST(ClientLayerAttach, RefusesPathsHoldingANul) {
  TempCentralDatabase db;
  const QString nul = QString(QChar(0)) + QStringLiteral("x");
  struct Case {
    const char *name;
    std::function<void(ConnectionParameters &)> change;
  };
  // A NUL is appended to the database path, then to the client library name alongside a valid
  // database, each case on a fresh Connection.
  const Case cases[] = {
      {"database", [&](ConnectionParameters &p) { p.database = db.path() + nul; }},
      {"client library",
       [&](ConnectionParameters &p) {
         p.database = db.path();
         p.clientLibrary = QString::fromLatin1(ClientLibrary::kDefaultName) + nul;
       }},
  };
  for (const Case &c : cases) {
    Connection connection;
    c.change(connection.parameters());
    try {
      connection.open();
      ADD_FAILURE() << c.name << ": attached";
    } catch (const EDatabaseError &e) {
      EXPECT_TRUE(e.message().contains(QStringLiteral("path holds a NUL character")))
          << c.name << ": " << e.message().toStdString();
    }
    // A refused attach leaves the connection closed.
    EXPECT_FALSE(connection.isOpen()) << c.name;
  }
}

TEST(ClientLayerAttach, ReportsMissingDatabaseAndMissingLibrary) {
  Connection missing;
  // A path that cannot exist makes open throw and leaves the connection closed.
  missing.parameters().database = QStringLiteral("/nonexistent/folder/veldorin.bd");
  EXPECT_THROW(missing.open(), EDatabaseError);
  EXPECT_FALSE(missing.isOpen());

  Connection noLibrary;
  // Only the library is changed, and the failure message must name the path that could not be
  // loaded.
  noLibrary.parameters().clientLibrary = QStringLiteral("/nonexistent/GDS32.DLL");
  try {
    noLibrary.open();
    FAIL() << "no failure";
  } catch (const EDatabaseError &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent/GDS32.DLL")));
  }
}
