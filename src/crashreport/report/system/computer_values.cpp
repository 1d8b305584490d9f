/*
 * Fills the machine part of SystemValues from /proc, sysfs, statvfs, the host name and the CUPS
 * option files. Each source is read on its own. When a source is unreadable, its field is left
 * empty or unset and the other fields are still filled.
 */
#include "src/crashreport/report/system/read_text_file.h"
#include "src/crashreport/report/system/system_sources.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <sys/statvfs.h>
#include <unistd.h>

namespace crashnote::report {

namespace {

// A line is split at its first colon and its key is trimmed. The first match wins, so on a machine
// with several processors only the first processor's block counts. Example: "model name\t: X"
// gives "X".
QString cpuInfoField(const QString &cpuInfoText, const QString &field) {
  for (const QString &line : cpuInfoText.split(QLatin1Char('\n'))) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon > 0 && line.left(colon).trimmed() == field) return line.mid(colon + 1).trimmed();
  }
  return {};
}

std::optional<std::uint64_t> memInfoBytes(const QString &memInfoText, const QString &key) {
  static const QRegularExpression number(QStringLiteral("(\\d+)"));
  for (const QString &line : memInfoText.split(QLatin1Char('\n')))
    if (line.startsWith(key + QLatin1Char(':')))
      return line.mid(key.size() + 1).trimmed().section(QLatin1Char(' '), 0, 0).toULongLong() * 1024;
  return std::nullopt;
}

QString hostName() {
  char name[256] = {};
  // Passing one byte less than the zeroed buffer keeps a terminator even when the name is
  // truncated.
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return QString::fromUtf8(name);
}

// First graphics device that the kernel's DRM knows: its PCI ids, driver and video memory.
QString videoCard() {
  const QDir drm(QStringLiteral("/sys/class/drm"));
  // "card?" matches only card0 to card9, not connector entries such as card0-DP-1.
  for (const QString &card : drm.entryList({QStringLiteral("card?")}, QDir::Dirs | QDir::System)) {
    const QString device = drm.filePath(card + QStringLiteral("/device"));
    const QString vendor = readTextFile(device + QStringLiteral("/vendor")).trimmed();
    const QString model = readTextFile(device + QStringLiteral("/device")).trimmed();
    // Entries without a readable vendor file are skipped.
    if (vendor.isEmpty()) continue;
    // The driver's name is the last part of the device/driver symlink's target.
    const QString driver = QFileInfo(QFileInfo(device + QStringLiteral("/driver")).symLinkTarget()).fileName();
    const QString version =
        readTextFile(QStringLiteral("/sys/module/") + driver + QStringLiteral("/version")).trimmed();
    // When this file is missing, the size reads as 0.
    const std::uint64_t vram = readTextFile(device + QStringLiteral("/mem_info_vram_total")).trimmed().toULongLong();
    // Example: a total of 8589934592 bytes shows as 8192 MB.
    return QStringLiteral("%1:%2 %3 (driver %4 - RAM %5 MB)")
        .arg(vendor, model, driver, version)
        .arg(vram / (1024 * 1024));
  }
  return {};
}

// The default printer the CUPS client would use.
QString defaultPrinter() {
  // PRINTER wins; otherwise the home file is tried before the system one. Within a file, later
  // Default lines overwrite earlier ones, and only the part before '/' is kept.
  QString name = qEnvironmentVariable("PRINTER");
  const QStringList places = {QDir::homePath() + QStringLiteral("/.cups/lpoptions"),
                              QStringLiteral("/etc/cups/lpoptions")};
  for (const QString &place : places) {
    if (!name.isEmpty()) break;
    for (const QString &line : readTextFile(place).split(QLatin1Char('\n')))
      if (line.startsWith(QStringLiteral("Default ")))
        name = line.section(QLatin1Char(' '), 1, 1).section(QLatin1Char('/'), 0, 0);
  }
  // The driver in parentheses is left blank.
  return name.isEmpty() ? QString() : name + QStringLiteral(" (driver )");
}

}  // namespace

QString processorFromCpuInfo(const QString &cpuInfoText) {
  const QString model = cpuInfoField(cpuInfoText, QStringLiteral("model name"));
  if (!model.isEmpty()) return model;
  const QString vendor = cpuInfoField(cpuInfoText, QStringLiteral("vendor_id"));
  // Example: "V - Family 6 Model 158 Stepping 10".
  if (!vendor.isEmpty())
    return vendor + QStringLiteral(" - ") +
           QStringLiteral("Family %1 Model %2 Stepping %3")
               .arg(cpuInfoField(cpuInfoText, QStringLiteral("cpu family")),
                    cpuInfoField(cpuInfoText, QStringLiteral("model")),
                    cpuInfoField(cpuInfoText, QStringLiteral("stepping")));
  return QStringLiteral("Unknown processor");
}

void readComputerValues(SystemValues &values, const QString &programPath) {
  values.computerName = hostName();
  const QString memInfo = readTextFile(QStringLiteral("/proc/meminfo"));
  values.totalMemory = memInfoBytes(memInfo, QStringLiteral("MemTotal"));
  values.freeMemory = memInfoBytes(memInfo, QStringLiteral("MemAvailable"));

  struct statvfs disk {};
  // Block counts are in units of f_frsize. f_bavail counts only the blocks available to
  // unprivileged users.
  if (statvfs(QFile::encodeName(QFileInfo(programPath).absolutePath()).constData(), &disk) == 0) {
    values.totalDisk = std::uint64_t(disk.f_blocks) * disk.f_frsize;
    values.freeDisk = std::uint64_t(disk.f_bavail) * disk.f_frsize;
  }
  bool ok = false;
  // The first field is the number of seconds since boot; the fraction is dropped.
  const double upSeconds = readTextFile(QStringLiteral("/proc/uptime")).section(QLatin1Char(' '), 0, 0).toDouble(&ok);
  if (ok) values.systemUpSeconds = std::int64_t(upSeconds);
  values.processor = processorFromCpuInfo(readTextFile(QStringLiteral("/proc/cpuinfo")));
  values.videoCard = videoCard();
  values.printer = defaultPrinter();
}

}  // namespace crashnote::report
