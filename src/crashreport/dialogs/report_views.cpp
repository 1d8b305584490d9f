/*
 * Builds the detailed dialog's widgets from report data. makeTextView colours the report text as
 * HTML inside a read-only, unwrapped text edit, and makeListView fills a flat tree widget from a
 * ReportTable. Both return new widgets with no parent, which the caller must place or delete.
 */
#include "src/crashreport/dialogs/report_views.h"

#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"

#include <QHeaderView>
#include <QTextEdit>
#include <QTreeWidget>

namespace crashnote::dialogs {

namespace {

const char *const captionColour = "#800000";
const char *const labelColour = "#000080";
const char *const valueColour = "#000000";
const char *const ruleColour = "#808080";

// The text is HTML-escaped before it goes into the span, so characters such as '<' in the report
// show as they are.
QString span(const QString &text, const char *colour, bool bold = false) {
  return QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
      .arg(QLatin1String(colour), bold ? QStringLiteral("font-weight:bold;") : QString(), text.toHtmlEscaped());
}

QString htmlOf(const QString &text) {
  const QStringList lines = text.split(report::crlf);
  QString html = QStringLiteral("<pre>");
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString &line = lines[i];
    // A caption line counts as a caption only when a rule follows it directly; without one it is
    // coloured like any other line.
    const bool caption = report::isCaptionLine(line) && i + 1 < lines.size() && report::isRule(lines[i + 1]);
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (caption)
      html += span(line, captionColour, true);
    else if (report::isRule(line))
      html += span(line, ruleColour);
    else if (colon > 0 && !line.startsWith(QLatin1Char(';')))
      html += span(line.left(colon + 1), labelColour) + span(line.mid(colon + 1), valueColour);
    else
      html += span(line, valueColour);
    // Inside <pre>, this newline keeps the report's line breaks; one follows every line, the last
    // included.
    html += QLatin1Char('\n');
  }
  return html + QStringLiteral("</pre>");
}

}  // namespace

QTextEdit *makeTextView(const QString &text, const QFont &fixedFont) {
  auto *view = new QTextEdit;
  view->setReadOnly(true);
  view->setLineWrapMode(QTextEdit::NoWrap);
  view->document()->setDefaultFont(fixedFont);
  view->setHtml(htmlOf(text));
  return view;
}

QTreeWidget *makeListView(const ReportTable &table, std::span<const int> widths) {
  auto *view = new QTreeWidget;
  view->setRootIsDecorated(false);
  view->setAllColumnsShowFocus(true);
  view->setHeaderLabels(table.columns);
  // Without stretching, the last column keeps the width set below instead of filling the rest of
  // the view.
  view->header()->setStretchLastSection(false);
  for (const auto &row : table.rows) {
    auto *item = new QTreeWidgetItem(view, row.cells);
    if (row.threadLine) {
      // A thread line's first cell spans the whole row and is shown in bold.
      item->setFirstColumnSpanned(true);
      QFont bold = item->font(0);
      bold.setBold(true);
      item->setFont(0, bold);
    }
  }
  // Widths beyond the view's columns are ignored, and columns without a width keep their default.
  for (std::size_t i = 0; i < widths.size() && i < std::size_t(view->columnCount()); ++i)
    view->setColumnWidth(int(i), widths[i]);
  return view;
}

}  // namespace crashnote::dialogs
