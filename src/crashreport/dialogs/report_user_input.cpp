#include "src/crashreport/dialogs/report_user_input.h"

#include "src/crashreport/report/layout/general_sections.h"

#include <QStringList>

namespace crashnote::dialogs {

namespace {

const QString crlf = QStringLiteral("\r\n");

bool isRule(QStringView line) { return !line.isEmpty() && line.count(QLatin1Char('-')) == line.size(); }

// Rebuilds the rule of the section holding position: as long as the
// section's longest line.
QString withSectionRule(QString report, qsizetype position) {
  const qsizetype sectionStart = report.lastIndexOf(crlf + crlf, position);
  const qsizetype sectionEnd = report.indexOf(crlf + crlf, position);
  if (sectionStart < 0 || sectionEnd < 0) return report;
  const qsizetype first = sectionStart + 2 * crlf.size();
  const QStringList lines = report.mid(first, sectionEnd - first).split(crlf);
  if (lines.size() < 2 || !isRule(lines[1])) return report;
  qsizetype longest = 0;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (i != 1) longest = std::max(longest, lines[i].size());
  const qsizetype ruleStart = first + lines[0].size() + crlf.size();
  return report.replace(ruleStart, lines[1].size(), QString(longest, QLatin1Char('-')));
}

qsizetype callStackStart(const QString &report, const QString &callStackCaption) {
  const qsizetype found = report.indexOf(crlf + callStackCaption + QLatin1Char(':') + crlf);
  return found < 0 ? report.size() : found + crlf.size();
}

}  // namespace

QString withItemValue(const QString &report, const QString &itemNumber, const QString &value) {
  const qsizetype line = report.indexOf(crlf + QStringLiteral("  ") + itemNumber + QLatin1Char(' '));
  if (line < 0) return report;
  const qsizetype lineEnd = report.indexOf(crlf, line + crlf.size());
  const qsizetype colon = report.indexOf(QStringLiteral(": "), line);
  if (colon < 0 || lineEnd < 0 || colon > lineEnd) return report;
  // As the report writes values: a ": " inside would read back as a new label.
  QString written = value;
  written.replace(QStringLiteral(": "), QStringLiteral(":_"));
  QString changed = report;
  changed.replace(colon + 2, lineEnd - colon - 2, written);
  return withSectionRule(changed, line + crlf.size());
}

QString withRequestSection(const QString &report, const QString &requestHeader, const QString &callStackCaption,
                           const QString &steps) {
  QString changed = report;
  qsizetype insertAt = callStackStart(changed, callStackCaption);
  // A request section is the last of the general sections.
  const qsizetype existing = changed.lastIndexOf(crlf + requestHeader + QLatin1Char(':') + crlf, insertAt);
  if (existing >= 0 && changed.indexOf(crlf + QStringLiteral("  8.1 "), existing) < insertAt) {
    changed.remove(existing + crlf.size(), insertAt - existing - crlf.size());
    insertAt = existing + crlf.size();
  }
  if (steps.isEmpty()) return changed;
  const report::GeneralSection section{8, requestHeader, {{QString(), steps, true}}};
  return changed.insert(insertAt, report::formatGeneralSection(section) + crlf);
}

}  // namespace crashnote::dialogs
