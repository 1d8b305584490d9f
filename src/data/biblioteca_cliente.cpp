/*
 * Turns the folder named in CaminhoGDS.txt into a client library path and keeps it only when
 * checkSafeToLoad gives no refusal; otherwise it writes that refusal to standard error and returns
 * empty.
 */
#include "src/data/biblioteca_cliente.h"

#include "src/data/caminho_gds.h"
#include "src/platform/safe_to_load.h"

#include <cstdio>
#include <QFileInfo>

QString bibliotecaClienteConfiavel(const QString &caminhoGdsFile) {
  const QString named = bibliotecaClienteDe(caminhoGdsFile);
  if (named.isEmpty()) return {};
  const QFileInfo file(caminhoGdsFile);
  // A relative name is joined to the folder holding CaminhoGDS.txt.
  const LoadCheck check = checkSafeToLoad(named.startsWith(u'/') ? named : file.absolutePath() + u'/' + named);
  if (check.refusal.isEmpty()) return check.path;
  const QString line =
      file.fileName() + QStringLiteral(": ") + check.refusal + QStringLiteral("; using the ordinary library search\n");
  std::fputs(line.toLocal8Bit().constData(), stderr);
  return {};
}
