/*
 * Opens the central database connection at start-up. It first selects the suite's embedded engine,
 * then a checked client library when CaminhoGDS.txt names one, and then the database address
 * composed from the server setting. If the attach fails, it shows an error box built by
 * mensagemFalhaConexao and calls endProgramNow(1).
 */
#include "src/data/conexao_central.h"

#include "src/data/biblioteca_cliente.h"
#include "src/data/motor_embutido.h"
#include "src/firebird/connection.h"
#include "src/firebird/database_error.h"
#include "src/platform/exception_class.h"
#include "src/platform/folders.h"
#include "src/platform/message_box.h"
#include "src/platform/program_end.h"

QString enderecoBancoCentral(const QString &ipServidor) {
  const QString path = veldorinFolder() + QStringLiteral("dados/veldorin.bd");
  return ipServidor.isEmpty() ? path : ipServidor + u':' + path;
}

QString mensagemFalhaConexao(const QString &ipServidor, const QString &classe, const QString &erro) {
  return QStringLiteral("Não foi possível fazer a conexão com o servidor.\r\n") +
         QStringLiteral("Certique que o \"Ip: ") + ipServidor +
         QStringLiteral("\" informado  no arquivo de configuração VELDORIN.INI está correto.") +
         QStringLiteral("\r\r\n") + QStringLiteral("Classe: ") + classe + QStringLiteral("\rErro: ") + erro;
}

void abreConexaoCentral(fb::Connection &connection, const QString &ipServidor) {
  usaMotorEmbutidoDaSuite();
  const QString library = bibliotecaClienteConfiavel(veldorinFolder() + QStringLiteral("CaminhoGDS.txt"));
  // An empty result keeps whatever client library the parameters already hold.
  if (!library.isEmpty()) connection.parameters().clientLibrary = library;
  connection.close();
  connection.parameters().database = enderecoBancoCentral(ipServidor);
  try {
    connection.open();
  } catch (const EDatabaseError &failure) {
    showErrorMessage(mensagemFalhaConexao(ipServidor, exceptionClassName(failure), failure.message()));
    endProgramNow(1);
  }
}
