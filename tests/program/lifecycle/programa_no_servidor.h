#pragma once

#include "src/app/tratamento_falhas.h"
#include "src/config/configuracao.h"
#include "tests/program/lifecycle/programa_logado.h"

#include <QProcess>
#include <QTemporaryDir>

// The program attached over TCP to a Firebird server of the test's own on
// loopback, which the test may stop and start; the other workstation is
// attached through it too. Failures that reach the general handling are kept
// instead of going to the crash reporter.
class ProgramaNoServidor : public ProgramaLogado {
 protected:
  void SetUp() override {
    folder.createCentralDatabase();
    ASSERT_NO_FATAL_FAILURE(servidor({QStringLiteral("start"), pastaServidor.path(), porta()}));
    folder.writeFile(QStringLiteral("VELDORIN.INI"),
                     configuracao::kRotuloIpServidor + (u' ' + endereco()).toLatin1() + QByteArray("\r\n"));
    outraEstacao.parameters().database = banco();
    outraEstacao.open();
    anterior = defineTratadorFalhas([this](std::exception_ptr failure) { falhasAoRelator << failure; });
  }

  void TearDown() override {
    defineTratadorFalhas(anterior);
    ProgramaLogado::TearDown();
    servidor({QStringLiteral("stop"), pastaServidor.path()});
  }

  static QString porta() { return QString::number(OWN_SERVER_PORT); }
  static QString endereco() { return QStringLiteral("127.0.0.1/") + porta(); }
  QString banco() const { return endereco() + u':' + folder.centralDatabase(); }

  // Runs the tests' server script: start, stop or restart.
  void servidor(const QStringList &argumentos) {
    QProcess script;
    script.start(QStringLiteral(FIREBIRD_TEST_SERVER_SCRIPT), argumentos);
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
  }

  QTemporaryDir pastaServidor;
  TratadorFalhas anterior;
  QList<std::exception_ptr> falhasAoRelator;
};
