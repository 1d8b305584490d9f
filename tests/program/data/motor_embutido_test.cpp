// The suite folder's own client root: the register's data layer and another
// process attach to one embedded database file at the same time.
#include "src/data/motor_embutido.h"

#include "src/data/conexao_central.h"
#include "src/firebird/connection.h"
#include "src/firebird/transaction.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/temp_veldorin_folder.h"
#include "tools/demo/demo_engine_root.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

namespace {

// Runs statements in a process of its own; its exit code and error output.
std::pair<int, QString> outroProcesso(const QString &banco, const QStringList &comandos,
                                      const QProcessEnvironment &ambiente) {
  QProcess processo;
  processo.setProcessEnvironment(ambiente);
  processo.start(QStringLiteral(OTHER_WORKSTATION_PROGRAM), QStringList{banco} + comandos);
  EXPECT_TRUE(processo.waitForFinished(30000));
  return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardError())};
}

TEST(MotorEmbutido, TheRegisterAndAnotherProcessWorkOnOneEmbeddedDatabaseAtOnce) {
  ASSERT_TRUE(qEnvironmentVariableIsEmpty("FIREBIRD")) << "the test chooses the client's root itself";
  MessageBoxAnswerer caixas;
  TempVeldorinFolder folder;
  demo::createEngineRoot(folder.path());
  // Before anything in this process loads the client.
  usaMotorEmbutidoDaSuite();
  ASSERT_EQ(qEnvironmentVariable("FIREBIRD"), pastaMotorEmbutido(folder.path()));
  folder.createCentralDatabase();

  fb::Connection registro;
  abreConexaoCentral(registro, QString());
  const QProcessEnvironment herdado = QProcessEnvironment::systemEnvironment();
  const auto [codigo, erro] =
      outroProcesso(folder.centralDatabase(), {QStringLiteral("insert into ENSAIOS values ('000001', 1)")}, herdado);
  ASSERT_EQ(codigo, 0) << erro.toStdString();
  fb::Transaction leitura(registro);
  EXPECT_EQ(leitura.select(QStringLiteral("select count(*) from ENSAIOS")).rows[0][0].toString(), QStringLiteral("1"));
  EXPECT_TRUE(caixas.texts.isEmpty());

  // The shared mode is what lets them: a process on the default engine is kept out.
  QProcessEnvironment padrao = herdado;
  padrao.remove(QStringLiteral("FIREBIRD"));
  const auto [codigoPadrao, erroPadrao] =
      outroProcesso(folder.centralDatabase(), {QStringLiteral("select 1 from rdb$database")}, padrao);
  EXPECT_NE(codigoPadrao, 0);
  EXPECT_TRUE(erroPadrao.contains(QStringLiteral("incompatible"))) << erroPadrao.toStdString();
}

TEST(MotorEmbutido, ARootNamedByTheEnvironmentOrAFolderWithoutOneIsLeftAlone) {
  TempVeldorinFolder folder;
  qunsetenv("FIREBIRD");
  usaMotorEmbutidoDaSuite();
  EXPECT_TRUE(qEnvironmentVariableIsEmpty("FIREBIRD"));

  demo::createEngineRoot(folder.path());
  qputenv("FIREBIRD", "/outra/raiz/");
  usaMotorEmbutidoDaSuite();
  EXPECT_EQ(qEnvironmentVariable("FIREBIRD"), QStringLiteral("/outra/raiz/"));
  qunsetenv("FIREBIRD");
}

}  // namespace
