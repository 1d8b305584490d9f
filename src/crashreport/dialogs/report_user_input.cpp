/*
 * Writes dialog input back into a finished report text and returns a changed copy. withItemValue
 * swaps one item's value, then withSectionRule redraws that section's rule to fit the new longest
 * line. withRequestSection drops any request section found before the call-stack caption and
 * inserts a newly formatted one there. When the lines they look for are absent, each returns the
 * input unchanged.
 */
#include "src/crashreport/dialogs/report_user_input.h"

#include "src/crashreport/report/layout/general_sections.h"
#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"

#include <QStringList>

namespace crashnote::dialogs {

namespace {

using report::crlf;

// A request header found before the call-stack caption counts as a request section only when this
// item also appears before that caption.
const QString requestItem = QStringLiteral("8.1");

// Rebuilds the rule of the section holding position: as long as the
// section's longest line.
QString withSectionRule(QString report, qsizetype position) {
  // Sections are separated by a blank line (two CRLFs); a position with no such separator both
  // before and after it leaves the text as it is.
  const qsizetype sectionStart = report.lastIndexOf(crlf + crlf, position);
  const qsizetype sectionEnd = report.indexOf(crlf + crlf, position);
  if (sectionStart < 0 || sectionEnd < 0) return report;
  const qsizetype first = sectionStart + 2 * crlf.size();
  QStringList lines = report.mid(first, sectionEnd - first).split(crlf);
  // A section whose second line is not a rule has no rule to rebuild.
  if (lines.size() < 2 || !report::isRule(lines[1])) return report;
  // The rule starts just after the caption line and its CRLF.
  const qsizetype ruleStart = first + lines[0].size() + crlf.size();
  // takeAt removes the old rule from the list, so ruleFor measures only the caption and item
  // lines.
  const qsizetype ruleLength = lines.takeAt(1).size();
  return report.replace(ruleStart, ruleLength, report::ruleFor(lines));
}

}  // namespace

QString withItemValue(const QString &report, const QString &itemNumber, const QString &value) {
  const qsizetype line = report::itemLineAt(report, itemNumber, 0);
  if (line < 0) return report;
  const qsizetype lineEnd = report.indexOf(crlf, line);
  if (lineEnd < 0) return report;
  // The value runs to the end of the line, so it is replaced by counting valueLength characters
  // back from lineEnd.
  const qsizetype valueLength = report::readItemLine(report.mid(line, lineEnd - line))->value.size();
  // As the report writes values: a ": " inside would read back as a new label.
  QString changed = report;
  changed.replace(lineEnd - valueLength, valueLength, report::withoutSeparators(value));
  return withSectionRule(changed, line);
}

QString withRequestSection(const QString &report, const QString &requestHeader, const QString &callStackCaption,
                           const QString &steps) {
  QString changed = report;
  qsizetype insertAt = report::captionLineAt(changed, callStackCaption, 0);
  // With no call-stack caption, the section goes at the end of the text.
  if (insertAt < 0) insertAt = changed.size();
  // A request section is the last of the general sections.
  const qsizetype existing = report::lastCaptionLineBefore(changed, requestHeader, insertAt);
  // The old section is removed together with everything up to the caption, and the new one takes
  // its place.
  if (existing >= 0 && report::itemLineAt(changed, requestItem, existing) < insertAt) {
    changed.remove(existing, insertAt - existing);
    insertAt = existing;
  }
  // Empty steps only remove an existing section.
  if (steps.isEmpty()) return changed;
  const report::GeneralSection section{8, requestHeader, {{QString(), steps, true}}};
  return changed.insert(insertAt, report::formatGeneralSection(section) + crlf);
}

}  // namespace crashnote::dialogs
