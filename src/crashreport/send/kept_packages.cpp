/*
 * Moves a package that could not be sent into a folder under a kept name, then trims that folder's
 * ZIP files. The package is read whole and written through replaceOwnFile, and the original is
 * removed only after that write succeeded. Trimming runs even when keeping failed.
 */
#include "src/crashreport/send/kept_packages.h"

#include "src/crashreport/report/log/own_file.h"

#include <QDir>
#include <QFile>

namespace crashnote::send {

namespace {

void removeOldestPackages(const QString &folder) {
  QDir dir(folder);
  // Plain files only: a link named like a package is somebody else's.
  QStringList packages = dir.entryList({QStringLiteral("*.zip")}, QDir::Files | QDir::NoSymLinks | QDir::Hidden,
                                       QDir::Name | QDir::IgnoreCase);
  // The names are sorted, so the first ones go. With 13 packages, i runs from 0 to 2 and three are
  // removed, leaving 10.
  for (qsizetype i = 0; packages.size() - i > kKeptPackages; ++i) report::removeOwnFile(dir.filePath(packages[i]));
}

}  // namespace

bool keepPackage(const QString &package, const QString &folder, const QString &keptName) {
  QFile source;
  if (!report::openOwnFile(source, package)) return false;
  const QByteArray bytes = source.readAll();
  source.close();
  const bool kept = report::replaceOwnFile(QDir(folder).filePath(keptName),
                                           [&](QIODevice &file) { return file.write(bytes) == bytes.size(); });
  if (kept) QFile::remove(package);
  removeOldestPackages(folder);
  return kept;
}

}  // namespace crashnote::send
