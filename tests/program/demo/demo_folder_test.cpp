/*
 * Tests demo::createDemoFolder as a whole. It checks that one run creates both database files,
 * that an existing central or tutorial file makes it throw DemoFolderExists without touching
 * anything, that a failed run leaves nothing behind, and that equal sizes give equal data. dump
 * reads chosen central tables in a fixed order, so two folders can be compared line by line.
 */
#include "tools/demo/demo_folder.h"

#include "src/firebird/connection.h"
#include "src/firebird/transaction.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// 60 components, of which 30 are packaging.
constexpr demo::DemoSize kSmall{60, 30};

// The rows that make the demo what it is, in a fixed order.
QStringList dump(const QString &folder) {
  // Opens the central database read-only for the duration of the dump; the tutorial is not
  // compared.
  fb::Connection central;
  central.parameters().database = demo::centralDatabasePath(folder);
  central.open();
  fb::Transaction read(central);
  QStringList lines;
  for (const char *sql :
       {"select CODIGO, COMPONENTE, GRUPO, CUSTOUNITR, PRECOR, GRUPOPRECO from COMPONEN order by CODIGO",
        "select USUARIO, SENHA, ACESSO from USUARIOS order by USUARIO",
        "select COMPONENTE, NOTAFISCAL, DATA, QUANTIDADE from COMPRAS order by NOTAFISCAL, COMPONENTE"})
    for (const auto &row : read.select(QString::fromLatin1(sql)).rows) {
      QStringList cells;
      for (const fb::Value &cell : row) cells << cell.toString();
      // Each row becomes its cell texts joined by '|', so lists from two folders compare by
      // equality.
      lines << cells.join(u'|');
    }
  return lines;
}

}  // namespace

TEST(DemoFolder, MakesBothDatabasesAndRefusesToRunAgain) {
  QTemporaryDir dir;
  demo::createDemoFolder(dir.path(), kSmall);
  const QString central = dir.filePath(QStringLiteral("dados/veldorin.bd"));
  ASSERT_TRUE(QFile::exists(central));
  ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("TUTORIAL.BD"))));
  const QStringList before = dump(dir.path());

  // A second run must throw, and the dump taken before proves the existing data was not changed.
  EXPECT_THROW(demo::createDemoFolder(dir.path(), kSmall), demo::DemoFolderExists);
  EXPECT_EQ(dump(dir.path()), before) << "the existing demo is left as it was";
}

TEST(DemoFolder, RefusesWhenOnlyTheTutorialExists) {
  QTemporaryDir dir;
  // Only a tutorial file exists, yet the run must still refuse, and must neither create the
  // central file nor overwrite the tutorial.
  QFile tutorial(dir.filePath(QStringLiteral("TUTORIAL.BD")));
  ASSERT_TRUE(tutorial.open(QIODevice::WriteOnly));
  tutorial.write("someone's pages");
  tutorial.close();

  EXPECT_THROW(demo::createDemoFolder(dir.path(), kSmall), demo::DemoFolderExists);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("dados/veldorin.bd"))));
  ASSERT_TRUE(tutorial.open(QIODevice::ReadOnly));
  EXPECT_EQ(tutorial.readAll(), QByteArray("someone's pages"));
}

TEST(DemoFolder, AFailedRunLeavesNoHalfMadeDatabases) {
  QTemporaryDir dir;
  // The size is rejected with std::invalid_argument, and the dados folder must not be left behind.
  const demo::DemoSize impossible{10, 11};  // more packaging items than components
  EXPECT_THROW(demo::createDemoFolder(dir.path(), impossible), std::invalid_argument);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("dados/veldorin.bd"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("TUTORIAL.BD"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("dados"))));
  demo::createDemoFolder(dir.path(), kSmall);  // and a later run can start afresh
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("dados/veldorin.bd"))));
}

TEST(DemoFolder, TheSameSizeAlwaysGivesTheSameData) {
  QTemporaryDir first, second;
  demo::createDemoFolder(first.path(), kSmall);
  demo::createDemoFolder(second.path(), kSmall);
  const QStringList rows = dump(first.path());
  // More dumped lines than components shows that the user and purchase queries also returned rows.
  EXPECT_GT(rows.size(), kSmall.components);
  EXPECT_EQ(dump(second.path()), rows);
}
