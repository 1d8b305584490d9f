/*
 * Splits a report's text into the pages of the detailed dialog. splitReport finds the call stack,
 * modules, processes, assembler and registers captions in that order, each search starting after
 * the previous hit. It cuts the text between consecutive found captions and passes the three table
 * parts to parseTable. Text before the first found caption becomes the general page.
 */
#include "src/crashreport/dialogs/report_pages.h"

#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"
#include "src/crashreport/report/layout/text_table.h"

namespace crashnote::dialogs {

using report::crlf;

ReportTable parseTable(const QString &tableText) {
  ReportTable table;
  bool headerSeen = false;
  for (const QString &line : tableText.split(crlf)) {
    // Lines that are not table rows and ruling rows are dropped; the first remaining row is the
    // header.
    if (!report::isTableRow(line) || report::isRuleRow(line)) continue;
    QStringList cells = report::tableCells(line);
    if (!headerSeen) {
      table.columns = cells;
      headerSeen = true;
      continue;
    }
    // A single cell under a multi-column header marks a thread line, e.g. a thread title inside
    // the call stack.
    const bool threadLine = cells.size() == 1 && table.columns.size() > 1;
    table.rows.push_back({cells, threadLine});
  }
  return table;
}

ReportPages splitReport(const QString &report, const PageCaptions &captions) {
  // The parts follow one another in this order; a part that is missing
  // ends where the next one found starts.
  const QString names[] = {captions.callStack, captions.modules, captions.processes, captions.assembler,
                           captions.registers};
  qsizetype starts[5];
  qsizetype from = 0;
  for (int i = 0; i < 5; ++i) {
    // An empty caption is not searched and counts as missing; a found one moves the search start
    // past it.
    starts[i] = names[i].isEmpty() ? -1 : report::captionLineAt(report, names[i], from);
    if (starts[i] >= 0) from = starts[i] + 1;
  }
  auto part = [&](int index) {
    if (starts[index] < 0) return QString();
    qsizetype end = report.size();
    for (int next = index + 1; next < 5; ++next)
      if (starts[next] >= 0) {
        end = starts[next];
        break;
      }
    return report.mid(starts[index], end - starts[index]);
  };
  ReportPages pages;
  // When no caption is found, the whole report is the general page.
  qsizetype generalEnd = report.size();
  for (qsizetype start : starts)
    if (start >= 0) {
      generalEnd = start;
      break;
    }
  pages.general = report.left(generalEnd).trimmed();
  pages.callStack = parseTable(part(0));
  pages.modules = parseTable(part(1));
  pages.processes = parseTable(part(2));
  pages.assembler = part(3).trimmed();
  pages.cpu = part(4).trimmed();
  return pages;
}

}  // namespace crashnote::dialogs
