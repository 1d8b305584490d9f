#include "src/crashreport/report/identifier/bug_identifier.h"

#include <QFileInfo>

namespace crashnote::report {

namespace {

// The failing thread's own calls: the creating thread's calls say where the
// thread came from, not where it failed.
bool ownCallOf(const StackEntry &entry, std::uint64_t thread) { return entry.threadId == thread && entry.ownStack; }

QString sourceText(const std::vector<StackEntry> &entries, std::uint64_t thread) {
  QString text;
  for (const StackEntry &entry : entries)
    if (entry.kind == EntryKind::LineKnown && ownCallOf(entry, thread))
      text += entry.unit + entry.className + entry.routine + QString::number(entry.lineOffset);
  return text;
}

// Where no call has a source line (a fault inside a library), the modules and
// routines tell faults apart. Offsets count from the module's load address and
// modules go by file name, so that neither changes with the load address.
QString moduleText(const std::vector<StackEntry> &entries, std::uint64_t thread) {
  QString text;
  for (const StackEntry &entry : entries) {
    if (!ownCallOf(entry, thread) || entry.kind == EntryKind::Hidden) continue;
    // Values found by the stack scan are leftovers of earlier calls.
    if (entry.foundByScan && !entry.firstEntry) continue;
    // Outside every module an address says nothing that lasts beyond this run.
    if (entry.modulePath.isEmpty()) continue;
    text += QFileInfo(entry.modulePath).fileName();
    text += entry.routine.isEmpty() ? QString::number(entry.address - entry.moduleBase, 16).toUpper()
                                    : entry.className + entry.routine;
  }
  return text;
}

}  // namespace

std::uint16_t crc16Xmodem(const QByteArray &bytes) {
  std::uint16_t crc = 0;
  for (char byte : bytes) {
    crc ^= std::uint16_t(std::uint8_t(byte)) << 8;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
  }
  return crc;
}

QString bugIdentifier(const QString &exceptionClass, const std::vector<StackEntry> &entries) {
  QString text = exceptionClass;
  if (!entries.empty()) {
    const std::uint64_t thread = entries.front().threadId;
    const QString source = sourceText(entries, thread);
    text += source.isEmpty() ? moduleText(entries, thread) : source;
  }
  return QStringLiteral("%1").arg(crc16Xmodem(text.toUtf8()), 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace crashnote::report
