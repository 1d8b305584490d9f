// Solvantique.exe: adds quality-control tests to the packaging item whose code
// it is given, in the central database of the suite's settings file beside it.
#include "src/config/configuracao.h"
#include "src/data/conexao_central.h"
#include "src/firebird/connection.h"
#include "src/platform/folders.h"
#include "tools/solvantique/janela_solvantique.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Solvantique"));
  const QStringList argumentos = QApplication::arguments();
  if (argumentos.size() != 2) {
    QMessageBox::warning(nullptr, QStringLiteral("Solvantique"),
                         QStringLiteral("Uso: Solvantique.exe <código da embalagem>"));
    return 2;
  }
  try {
    configuracao::Configuracao config;
    configuracao::LeConfiguracao(config, programFolder());
    fb::Connection conexao;
    abreConexaoCentral(conexao, config.IpServidor);
    solvantique::JanelaSolvantique janela(conexao, argumentos[1]);
    janela.show();
    return QApplication::exec();
  } catch (const std::exception &falha) {
    QMessageBox::critical(nullptr, QStringLiteral("Solvantique"), QString::fromLocal8Bit(falha.what()));
    return 1;
  }
}
