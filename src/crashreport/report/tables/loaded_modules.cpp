/*
 * Turns the text of /proc/self/maps into one ModuleInfo per file that has at least one executable
 * mapping. Each module spans from its lowest start to its highest end address. Size and
 * modification time then come from the file on disk. The version comes from the file's version
 * note, else from the program's own version or from the .so suffix of the name.
 */
#include "src/crashreport/config/version_note.h"
#include "src/crashreport/report/system/read_text_file.h"
#include "src/crashreport/report/tables/proc_sources.h"

#include <algorithm>
#include <map>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace crashnote::report {

QString versionFromFileName(const QString &fileName) {
  // Only a trailing run of dotted numbers after ".so." counts: "libfoo.so.1.2.3" gives "1.2.3",
  // while "libfoo.so" gives an empty string.
  static const QRegularExpression version(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+)*)$"));
  return version.match(fileName).captured(1);
}

QString moduleVersion(const QString &path, const QString &programPath, const QString &programVersion) {
  const QString noted = QString::fromStdString(moduleFileVersion(path.toStdString()));
  if (!noted.isEmpty()) return noted;
  return path == programPath ? programVersion : versionFromFileName(QFileInfo(path).fileName());
}

std::vector<ModuleInfo> modulesFromMaps(const QString &mapsText, const QString &programPath,
                                        const QString &programVersion) {
  std::map<QString, ModuleInfo> byPath;
  std::map<QString, bool> hasCode;
  for (const QString &line : mapsText.split(QLatin1Char('\n'))) {
    const QStringList fields = line.simplified().split(QLatin1Char(' '));
    // Lines whose sixth field is not an absolute path, such as anonymous or [heap] mappings, are
    // skipped. A path with blanks is rejoined from the sixth field on.
    if (fields.size() < 6 || !fields.at(5).startsWith(QLatin1Char('/'))) continue;
    const QString path = fields.mid(5).join(QLatin1Char(' '));
    const QStringList range = fields.at(0).split(QLatin1Char('-'));
    const std::uint64_t start = range.value(0).toULongLong(nullptr, 16);
    const std::uint64_t end = range.value(1).toULongLong(nullptr, 16);
    auto [entry, isNew] = byPath.try_emplace(path);
    ModuleInfo &module = entry->second;
    if (isNew) {
      module.path = path;
      // A new entry takes its first start as the base, so that the minimum below compares real
      // addresses.
      module.base = start;
    }
    module.base = std::min(module.base, start);
    module.end = std::max(module.end, end);
    hasCode[path] = hasCode[path] || fields.at(1).contains(QLatin1Char('x'));
  }

  std::vector<ModuleInfo> modules;
  for (auto &[path, module] : byPath) {
    if (!hasCode[path]) continue;
    const QFileInfo file(path);
    module.size = std::uint64_t(file.size());
    module.modified = file.lastModified();
    module.version = moduleVersion(path, programPath, programVersion);
    modules.push_back(module);
  }
  // byPath is ordered by path; this sort gives the load-address order.
  std::sort(modules.begin(), modules.end(), [](const ModuleInfo &a, const ModuleInfo &b) { return a.base < b.base; });
  return modules;
}

std::vector<ModuleInfo> loadedModules(const QString &programPath, const QString &programVersion) {
  return modulesFromMaps(readTextFile(QStringLiteral("/proc/self/maps")), programPath, programVersion);
}

}  // namespace crashnote::report
