/*
 * Supplies the versions a report shows: the program file's version note when present, else the Qt
 * application version, also passed on as the module lookup's fallback.
 */
#include "src/crashreport/processing/module_versions.h"

#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/report/tables/proc_sources.h"

#include <QCoreApplication>

namespace crashnote {

QString reportedProgramVersion() {
  const QString noted = QString::fromStdString(programVersion());
  return noted.isEmpty() ? QCoreApplication::applicationVersion() : noted;
}

QString reportedModuleVersion(const QString &modulePath) {
  return report::moduleVersion(modulePath, QString::fromStdString(programPath()), reportedProgramVersion());
}

}  // namespace crashnote
