#include "src/crashreport/dialogs/report_pages.h"

#include <QRegularExpression>

namespace crashnote::dialogs {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Where a part starts: its caption line, searched from a position on.
qsizetype captionAt(const QString &report, const QString &caption, qsizetype from) {
  if (caption.isEmpty()) return -1;
  const QString line = caption + QLatin1Char(':') + crlf;
  if (from == 0 && report.startsWith(line)) return 0;
  const qsizetype found = report.indexOf(crlf + line, from);
  return found < 0 ? -1 : found + crlf.size();
}

QStringList cellsOf(const QString &row) {
  QStringList cells = row.mid(1, row.size() - 2).split(QLatin1Char('|'));
  for (QString &cell : cells) cell = cell.trimmed();
  return cells;
}

}  // namespace

ReportTable parseTable(const QString &tableText) {
  static const QRegularExpression rule(QStringLiteral("^\\|?-+\\|?$"));
  ReportTable table;
  bool headerSeen = false;
  for (const QString &line : tableText.split(crlf)) {
    if (!line.startsWith(QLatin1Char('|')) || !line.endsWith(QLatin1Char('|')) || rule.match(line).hasMatch()) continue;
    QStringList cells = cellsOf(line);
    if (!headerSeen) {
      table.columns = cells;
      headerSeen = true;
      continue;
    }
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
    starts[i] = captionAt(report, names[i], from);
    if (starts[i] >= 0) from = starts[i];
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
