/*
 * Reads only the first line of CaminhoGDS.txt, decodes it as Windows-1252 and appends the default
 * client library name to the folder it names.
 */
#include "src/data/caminho_gds.h"

#include "src/firebird/client_library.h"
#include "src/platform/failures.h"
#include "src/platform/win1252.h"

#include <QFile>

namespace {
constexpr int kMaxFolderLength = 100;
}

QString bibliotecaClienteDe(const QString &caminhoGdsFile) {
  QFile file(caminhoGdsFile);
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly))
    throw EInOutError(QStringLiteral("I/O error reading %1: %2").arg(caminhoGdsFile, file.errorString()));
  return bibliotecaClienteDoTexto(file.readLine());
}

QString bibliotecaClienteDoTexto(const QByteArray &conteudo) {
  // The line ends at the first CR or LF, so Windows and Unix line ends both work; with neither,
  // every byte counts.
  qsizetype lineEnd = 0;
  while (lineEnd < conteudo.size() && conteudo[lineEnd] != '\r' && conteudo[lineEnd] != '\n') ++lineEnd;

  QString folder = win1252::decode(conteudo.left(lineEnd)).left(kMaxFolderLength);
  if (folder.isEmpty()) return {};
  if (!folder.endsWith(u'/') && folder.size() < kMaxFolderLength) folder += u'/';
  return folder + QLatin1String(fb::ClientLibrary::kDefaultName);
}
