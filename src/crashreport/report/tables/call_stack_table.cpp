/*
 * Builds the call-stack text table from the entries in their given order. Entries the stack flags
 * do not admit are dropped, and the rest are cut into groups whenever the thread or its own-stack
 * flag changes. Each group opens with a thread line, or with a leak line for a leaking thread's
 * own stack, framed by rule rows.
 */
#include "src/crashreport/report/tables/call_stack_table.h"

#include "src/crashreport/report/layout/hex.h"
#include "src/crashreport/report/layout/text_table.h"
#include "src/crashreport/report/texts/report_texts.h"

#include <QFileInfo>

namespace crashnote::report {

namespace {

// The calls that allocated leaked blocks.
QString leakLine(const ReportOptions &options, const LeakSummary &leak) {
  // The multi-argument arg fills %1 to %4 at once. The later single calls take the lowest
  // placeholders left, so the total size lands in %5, the count caption in %6 and the count in %7.
  // An empty type shows as the data caption.
  return QLatin1Char('+') + QStringLiteral("%1: %2=%3; %4=%5; %6=%7")
                                .arg(reportText(options, slot::leakCaption), reportText(options, slot::leakType),
                                     leak.type.isEmpty() ? reportText(options, slot::leakData) : leak.type,
                                     reportText(options, slot::leakSize))
                                .arg(leak.totalSize)
                                .arg(reportText(options, slot::leakCount))
                                .arg(leak.count);
}

QString threadLine(const ReportOptions &options, const StackEntry &entry, const std::vector<ThreadSummary> &threads,
                   std::uint64_t exceptionThreadId) {
  ThreadSummary thread;
  thread.threadId = entry.threadId;
  for (const ThreadSummary &known : threads)
    if (known.threadId == entry.threadId) thread = known;
  if (thread.leak && entry.ownStack) return leakLine(options, *thread.leak);

  QString line;
  // A stack from another thread is labelled as the calling thread, and the own stack of the
  // exception thread gets a leading '*'.
  if (!entry.ownStack)
    line = reportText(options, slot::callingThread);
  else if (entry.threadId == exceptionThreadId)
    line = QLatin1Char('*') + reportText(options, slot::exceptionThread);
  else
    line = reportText(options, slot::runningThread);
  line += QStringLiteral(": ");
  line += QStringLiteral("%1=%2; %3=%4")
              .arg(reportText(options, slot::threadId))
              .arg(thread.threadId)
              .arg(reportText(options, slot::threadPriority),
                   thread.priority ? QString::number(*thread.priority) : QStringLiteral("??"));
  line += QStringLiteral("; %1=%2").arg(reportText(options, slot::threadClass), thread.className);
  if (thread.isMainThread) line += QStringLiteral("; [") + reportText(options, slot::mainThread) + QLatin1Char(']');
  return line;
}

QStringList entryCells(const StackEntry &entry) {
  return {hex64(entry.address),
          QFileInfo(entry.modulePath).fileName(),
          entry.unit,
          entry.className,
          entry.routine,
          entry.line == 0 ? QString() : QStringLiteral("%1[%2]").arg(entry.line).arg(entry.lineOffset)};
}

// Whether the stack flags let an entry of this kind into the table.
bool isListed(EntryKind kind, std::uint8_t stackFlags) {
  // Entries with a known line are always listed. Routine-only entries need flag bit 0x01,
  // unit-only entries need 0x02, and any other kind is never listed.
  switch (kind) {
    case EntryKind::LineKnown: return true;
    case EntryKind::RoutineOnly: return stackFlags & 0x01;
    case EntryKind::UnitNoLine: return stackFlags & 0x02;
    default: return false;
  }
}

}  // namespace

QString formatCallStackTable(const ReportOptions &options, const std::vector<StackEntry> &entries,
                             const std::vector<ThreadSummary> &threads, std::uint64_t exceptionThreadId) {
  TextTable table;
  table.caption = reportText(options, slot::callStackHeader);
  for (int column = 0; column < 6; ++column) table.titles += reportText(options, slot::firstCallStackColumn + column);

  const StackEntry *previous = nullptr;
  for (const StackEntry &entry : entries) {
    if (!isListed(entry.kind, options.stackFlags)) continue;
    // Compares with the last listed entry, not the last one in the vector, so skipped entries
    // never split a group. Threads t1, t1, t2 give: t1 line, rule, two rows, rule, t2 line, rule,
    // one row.
    const bool newGroup = !previous || previous->threadId != entry.threadId || previous->ownStack != entry.ownStack;
    if (newGroup) {
      if (previous) table.rows.push_back(TableRow::rule());
      table.rows.push_back(TableRow::fromLine(threadLine(options, entry, threads, exceptionThreadId)));
      table.rows.push_back(TableRow::rule());
    }
    table.rows.push_back(TableRow::fromCells(entryCells(entry)));
    previous = &entry;
  }
  return formatTable(table);
}

}  // namespace crashnote::report
