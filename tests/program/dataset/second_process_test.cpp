// The dataset against another workstation that is a process of its own, both
// attached to the test run's Firebird server over TCP.
#include "src/firebird/database_error.h"
#include "tests/program/dataset/chain_fixture.h"
#include "tests/program/dataset/qt_printing.h"
#include "tests/support/database_template.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>

using namespace ds;
using fb::Value;

// LeakSanitizer's thread tracer crashes at exit on the dynamic TLS that the
// client's network plugins leave behind, after the tests have passed.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

class SecondProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString server = qEnvironmentVariable("VELDORIN_TEST_SERVER");
    if (server.isEmpty()) GTEST_SKIP() << "needs the test server (run through ctest)";
    const QString path = dir.filePath(QStringLiteral("veldorin.bd"));
    copyFreshCentralDatabase(path);
    address = server + u':' + path;
    connection.parameters().database = address;
    connection.open();
    for (const char *row : {"'000001', 'Frasco', 'EMB'", "'000002', 'Pote', 'EMB'", "'000003', 'Tampa', 'EMB'"})
      connection.executeDirect(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values (%1)").arg(row));
  }

  // Runs the statements in the other process; returns the rows each affected.
  QStringList otherWorkstation(const QStringList &statements) {
    QProcess process;
    process.start(QStringLiteral(OTHER_WORKSTATION_PROGRAM), QStringList{address} + statements);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromLatin1(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }

  void change(ClientDataSet &d, const char *code, const char *field, const QString &text) {
    ASSERT_TRUE(d.locate(u"CODIGO", QString::fromLatin1(code)));
    d.edit();
    d.fieldByName(QString::fromLatin1(field)).setAsString(text);
    d.post();
  }

  QTemporaryDir dir;
  QString address;
  fb::Connection connection;
};

TEST_F(SecondProcess, ChangesAndDeletionsElsewhereMeetTheOpenDataset) {
  Chain chain(connection, QStringLiteral("select CODIGO, COMPONENTE, CUSTOUNITR from COMPONEN order by CODIGO"));
  ClientDataSet &d = chain.dataSet;
  d.setFieldDefs({FieldDef::text("CODIGO", 20).asKey().asRequired(), FieldDef::text("COMPONENTE", 70),
                  FieldDef::decimal("CUSTOUNITR", 15, 8)});
  d.open();

  ASSERT_EQ(
      otherWorkstation({"update COMPONEN set CUSTOUNITR = 2.5, COMPONENTE = 'Frasco deles' where CODIGO = '000001'",
                        "delete from COMPONEN where CODIGO = '000002'",
                        "update COMPONEN set COMPONENTE = 'Tampa deles' where CODIGO = '000003'"}),
      QStringList({"1", "1", "1"}));
  // Still the rows as they were read.
  EXPECT_EQ(d.recordCount(), 3);
  ASSERT_TRUE(d.locate(u"CODIGO", "000001"));
  EXPECT_EQ(d.fieldByName(u"COMPONENTE").asString(), "Frasco");

  change(d, "000001", "COMPONENTE", "Frasco nosso");
  change(d, "000002", "COMPONENTE", "Pote nosso");
  EXPECT_EQ(d.applyUpdates(-1), 1);
  // The last writer wins column by column; the row deleted elsewhere is not found.
  EXPECT_EQ(scalar(connection, "select COMPONENTE || ' ' || CUSTOUNITR from COMPONEN where CODIGO = '000001'"),
            "Frasco nosso 2.50000000");
  ASSERT_EQ(d.changeCount(), 1);
  EXPECT_EQ(d.changeLog().changes()[0].current[1], Value("Pote nosso"));
  EXPECT_EQ(d.changeLog().changes()[0].failure, "Record not found or changed by another user");
  EXPECT_THROW(d.refresh(), EDatabaseError);

  d.cancelUpdates();  // given up: the rows as the database has them now
  EXPECT_EQ(d.recordCount(), 2);
  EXPECT_FALSE(d.locate(u"CODIGO", "000002"));
  ASSERT_TRUE(d.locate(u"CODIGO", "000003"));
  EXPECT_EQ(d.fieldByName(u"COMPONENTE").asString(), "Tampa deles");
}

TEST_F(SecondProcess, OurStoredChangesAreSeenByTheOtherProcess) {
  Chain chain(connection, QStringLiteral("select CODIGO, COMPONENTE from COMPONEN order by CODIGO"));
  ClientDataSet &d = chain.dataSet;
  d.setFieldDefs({FieldDef::text("CODIGO", 20).asKey().asRequired(), FieldDef::text("COMPONENTE", 70)});
  d.open();
  change(d, "000003", "COMPONENTE", "Tampa d'agua");
  d.insert();
  d.fieldByName(u"CODIGO").setAsString("000004");
  d.post();
  ASSERT_EQ(d.applyUpdates(0), 0);
  EXPECT_EQ(otherWorkstation({"delete from COMPONEN where CODIGO = '000004'",
                              "delete from COMPONEN where COMPONENTE = 'Tampa d''agua'"}),
            QStringList({"1", "1"}));
}

}  // namespace
