/*
 * Draws a bordered text table and reads its rows back. columnWidths fixes widths from titles and
 * cells, formatTable frames the titles and rows between rules, and tableCells splits a drawn row
 * again.
 */
#include "src/crashreport/report/layout/text_table.h"

#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"

#include <algorithm>

namespace crashnote::report {

namespace {

constexpr qsizetype minimumFirstColumnWidth = 8;
constexpr QLatin1Char border('|');

std::vector<qsizetype> columnWidths(const TextTable &table) {
  std::vector<qsizetype> widths;
  // The titles set the column count: cells beyond it are ignored, and missing ones are drawn
  // blank.
  for (const QString &title : table.titles) widths.push_back(title.size());
  for (const TableRow &row : table.rows)
    for (qsizetype i = 0; i < row.cells.size() && i < qsizetype(widths.size()); ++i)
      widths[i] = std::max(widths[i], row.cells.at(i).size());
  if (!widths.empty()) widths[0] = std::max(widths[0], minimumFirstColumnWidth);
  return widths;
}

QString cellRow(const QStringList &cells, const std::vector<qsizetype> &widths) {
  QString line(border);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const QString cell = qsizetype(i) < cells.size() ? cells.at(qsizetype(i)) : QString();
    line += cell.leftJustified(widths[i]) + border;
  }
  return line;
}

}  // namespace

QString formatTable(const TextTable &table) {
  const std::vector<qsizetype> widths = columnWidths(table);
  // One border per column plus a closing one. Titles "Address" and "Module" give widths 8 (the
  // minimum) and 6, so 8 + 6 + 3 = 17, and a wide line holds 15 characters.
  qsizetype width = qsizetype(widths.size()) + 1;
  for (qsizetype w : widths) width += w;
  const QString tableRule = rule(width);
  const qsizetype inner = width - 2;

  QString text = captionLine(table.caption) + crlf + tableRule + crlf;
  text += cellRow(table.titles, widths) + crlf + tableRule + crlf;
  for (const TableRow &row : table.rows) {
    // Rule rows and wide lines (rows without cells) span the whole inner width, across the column
    // borders.
    if (row.isRule)
      text += border + rule(inner) + border;
    else if (row.cells.isEmpty())
      text += border + row.wideLine.leftJustified(inner) + border;
    else
      text += cellRow(row.cells, widths);
    text += crlf;
  }
  // The closing rule is followed by an empty line; formatCaptionOnly ends the same way.
  return text + tableRule + crlf + crlf;
}

QString formatCaptionOnly(const QString &caption) {
  const QString line = captionLine(caption);
  return line + crlf + ruleFor({line}) + crlf + crlf;
}

bool isTableRow(QStringView line) { return line.startsWith(border) && line.endsWith(border); }

bool isRuleRow(QStringView line) { return line.size() > 2 && isTableRow(line) && isRule(line.mid(1, line.size() - 2)); }

// The outer borders are dropped before splitting, so a row of n columns yields n trimmed cells.
QStringList tableCells(const QString &row) {
  QStringList cells = row.mid(1, row.size() - 2).split(border);
  for (QString &cell : cells) cell = cell.trimmed();
  return cells;
}

}  // namespace crashnote::report
