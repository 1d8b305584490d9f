/*
 * Works on a program's log in two passes built on LogEntryStream. forEachEntry streams the
 * entries. rewriteLog streams them again into replaceOwnFile, where a callback keeps, changes or
 * drops each entry and a new entry can be appended. Edits first find an entry's index by its bug
 * identifier, item 2.7, and then rewrite the file, changing only that index.
 */
#include "src/crashreport/report/log/report_log.h"

#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/log/log_entries.h"
#include "src/crashreport/report/log/log_items.h"
#include "src/crashreport/report/log/log_place.h"
#include "src/crashreport/report/log/log_stream.h"
#include "src/crashreport/report/log/own_file.h"

#include <functional>
#include <optional>

namespace crashnote::report {

namespace {

const QString bugIdItem = QStringLiteral("2.7");

// Calls `visit` with each entry and its index, oldest first.
void forEachEntry(const QString &path, const std::function<void(qsizetype, const QString &)> &visit) {
  LogEntryStream stream(path);
  qsizetype index = 0;
  while (std::optional<QString> entry = stream.next()) visit(index++, *entry);
}

qsizetype entryCount(const QString &path) {
  qsizetype count = 0;
  forEachEntry(path, [&](qsizetype, const QString &) { ++count; });
  return count;
}

std::optional<qsizetype> entryWithBugId(const QString &path, const QString &bugId, bool newest) {
  std::optional<qsizetype> found;
  forEachEntry(path, [&](qsizetype index, const QString &entry) {
    // With newest false the first match stays, because found is set only while it is empty. With
    // newest true each later match replaces it, so the last match wins.
    if ((newest || !found) && readLogItem(entry, bugIdItem) == bugId) found = index;
  });
  return found;
}

// Writes the log anew: each entry as `keep` returns it (nothing drops it),
// then `added`. Entries are separated by one line break.
bool rewriteLog(const QString &path, const std::function<std::optional<QString>(qsizetype, const QString &)> &keep,
                const QString &added = {}) {
  // The old file is read at path while replaceOwnFile writes a separate temporary file, so
  // streaming from the file being replaced works.
  if (!canHoldLog(path)) return false;
  return replaceOwnFile(path, [&](QIODevice &file) {
    bool first = true;
    bool written = true;
    const auto put = [&](const QString &entry) {
      // A line break goes before every entry except the first. After one failed write nothing more
      // is written, and the result stays false.
      written = written && (first || file.write(crlf.toUtf8()) >= 0) && file.write(entry.toUtf8()) >= 0;
      first = false;
    };
    forEachEntry(path, [&](qsizetype index, const QString &entry) {
      if (const std::optional<QString> kept = keep(index, entry)) put(*kept);
    });
    if (!added.isEmpty()) put(added);
    return written;
  });
}

}  // namespace

QStringList readLogEntries(const QString &path) {
  QStringList entries;
  forEachEntry(path, [&](qsizetype, const QString &entry) { entries += entry; });
  return entries;
}

bool countIfDuplicate(const QString &path, const QString &bugId, const QString &countLabel) {
  const std::optional<qsizetype> found = entryWithBugId(path, bugId, false);
  if (!found) return false;
  // The result tells only that the error was found; the rewrite's own result is not returned.
  rewriteLog(path, [&](qsizetype index, const QString &entry) {
    return index == *found ? countRepeat(entry, countLabel) : entry;
  });
  return true;
}

bool saveReport(const QString &path, const QString &reportText, int entriesKept) {
  // Room for the new entry: a limit of 0 still keeps it.
  const qsizetype dropped = entriesKept < 0 ? 0 : entryCount(path) - std::max(entriesKept, 1) + 1;
  // dropped is the count minus max(limit, 1) plus 1. With 5 entries and a limit of 3, indexes 0 to
  // 2 are dropped, leaving two old entries plus the new one. A negative result, from a short log,
  // drops nothing.
  return rewriteLog(
      path,
      [&](qsizetype index, const QString &entry) {
        return index < dropped ? std::nullopt : std::optional<QString>(entry);
      },
      logEntryFromReport(reportText));
}

bool noteOnReport(const QString &path, const QString &bugId, const QString &noteLabel, const QString &note) {
  const std::optional<qsizetype> found = entryWithBugId(path, bugId, true);
  if (!found) return false;
  return rewriteLog(path, [&](qsizetype index, const QString &entry) {
    return index == *found ? withNote(entry, noteLabel, note) : entry;
  });
}

bool replaceReport(const QString &path, const QString &bugId, const QString &reportText) {
  const std::optional<qsizetype> found = entryWithBugId(path, bugId, true);
  if (!found) return false;
  return rewriteLog(path, [&](qsizetype index, const QString &entry) {
    return index == *found ? logEntryFromReport(reportText) : entry;
  });
}

bool deleteLogOfOtherVersion(const QString &path, const QString &currentVersion) {
  // A file that does not look like a log is never removed.
  if (!canHoldLog(path)) return false;
  std::optional<QString> last;
  // Streams the whole log only to keep its last entry, the newest report.
  forEachEntry(path, [&](qsizetype, const QString &entry) { last = entry; });
  if (!last) return false;
  // The version is read from item 1.3 of the newest entry only.
  const std::optional<QString> version = readLogItem(*last, QStringLiteral("1.3"));
  // An unknown version, in the log or now, cannot tell that it changed.
  if (!version || version->isEmpty() || currentVersion.isEmpty() || *version == currentVersion) return false;
  return removeOwnFile(path);
}

}  // namespace crashnote::report
