#include "src/screen/especificacoes/inicia_solvantique.h"

#include <QFileInfo>
#include <QProcess>

QString linhaComandoSolvantique(const QString &pastaPrograma, const QString &codigo) {
  return pastaPrograma + QLatin1String(kSolvantique) + u' ' + codigo;
}

InicioSolvantique iniciaSolvantique(const QString &pastaPrograma, const QString &codigo) {
  const QString programa = pastaPrograma + QLatin1String(kSolvantique);
  if (!QFileInfo(programa).isFile()) return InicioSolvantique::NaoEncontrado;
  // The suite's programs take a command line of this length at most; a longer
  // one would reach the program cut, naming another item or none.
  if (linhaComandoSolvantique(pastaPrograma, codigo).size() > kLimiteLinhaComando) return InicioSolvantique::LinhaLonga;
  return QProcess::startDetached(programa, {codigo}) ? InicioSolvantique::Iniciado : InicioSolvantique::Falhou;
}
