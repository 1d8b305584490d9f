/*
 * Builds each section in two passes over its items: first it measures the widest visible prefix,
 * then it writes every visible line padded to that width. formatGeneralSections drops sections
 * that come out empty and joins the rest.
 */
#include "src/crashreport/report/layout/general_sections.h"

#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"

#include <algorithm>
#include <QStringList>

namespace crashnote::report {

QString formatGeneralSection(const GeneralSection &section) {
  qsizetype prefixWidth = 0;
  for (std::size_t i = 0; i < section.items.size(); ++i) {
    const GeneralItem &item = section.items[i];
    if (item.visible) prefixWidth = std::max(prefixWidth, itemPrefix(section.number, int(i) + 1, item.label).size());
  }
  // Every prefix starts with the indent, so a width of zero means no item is visible.
  if (prefixWidth == 0) return {};

  QStringList lines;
  for (std::size_t i = 0; i < section.items.size(); ++i) {
    const GeneralItem &item = section.items[i];
    if (!item.visible) continue;
    lines += itemLine(itemPrefix(section.number, int(i) + 1, item.label), prefixWidth, item.value);
  }

  const QString headerLine = captionLine(section.header);
  QStringList physicalLines{headerLine};
  // Multi-line values are split so that the rule matches the longest written line, not the joined
  // value.
  for (const QString &line : lines) physicalLines += line.split(crlf);

  QString text = headerLine + crlf + ruleFor(physicalLines) + crlf;
  for (const QString &line : lines) text += line + crlf;
  return text;
}

QString formatGeneralSections(const std::vector<GeneralSection> &sections) {
  QStringList written;
  for (const GeneralSection &section : sections) {
    const QString text = formatGeneralSection(section);
    if (!text.isEmpty()) written += text;
  }
  // Each section already ends with a line break, so joining with one more leaves an empty line
  // between sections.
  return written.join(crlf);
}

}  // namespace crashnote::report
