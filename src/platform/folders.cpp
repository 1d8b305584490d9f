/*
 * Gives folder paths that always end in a slash, so that a file name can be appended to them
 * directly.
 */
#include "src/platform/folders.h"

#include <QFileInfo>
#include <QtGlobal>

namespace {
QString withFinalSlash(QString folder) {
  if (!folder.endsWith(u'/')) folder += u'/';
  return folder;
}
}  // namespace

QString veldorinFolder() {
  const QString configured = qEnvironmentVariable("VELDORIN_DIR");
  // An empty VELDORIN_DIR counts as unset and gives /opt/veldorin/.
  return withFinalSlash(configured.isEmpty() ? QStringLiteral("/opt/veldorin") : configured);
}

QString programFolder() {
  // Gives the folder that holds the running executable, read through /proc/self/exe with its links
  // resolved.
  return withFinalSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2));
}
