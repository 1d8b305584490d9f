#pragma once

// The lines of a report text that are read back after it is written:
// captions, rules and numbered items with their values. The writers of this
// folder and every reader of a report (log, XML export, dialogs) use these
// functions, so the format is known in this one place.

#include <optional>
#include <QString>
#include <QStringList>

namespace crashnote::report {

// A caption line, "Call Stack Information:", stands above a rule.
QString captionLine(const QString &caption);
bool isCaptionLine(QStringView line);
QString captionOf(const QString &line);

// Where the caption's line starts: the first one starting at or after
// position from, or the last one starting before position before; -1 when none.
qsizetype captionLineAt(const QString &text, const QString &caption, qsizetype from);
qsizetype lastCaptionLineBefore(const QString &text, const QString &caption, qsizetype before);

// A rule is a line of "-" only.
QString rule(qsizetype length);
bool isRule(QStringView line);
// As long as the longest of the lines it stands with.
QString ruleFor(const QStringList &lines);
// A rule, or rules of columns side by side with blanks between them.
bool isColumnRules(QStringView line);

// An item line: "  2.8 Count" and, in the section's separator column, ": "
// and the value. A value of several lines must not look like further items
// when read back: its ": " become ":_", its empty lines ".", and its lines
// after the first start in the section's value column.
QString itemPrefix(int sectionNumber, int itemNumber, const QString &label);
QString itemLine(const QString &prefix, qsizetype separatorColumn, const QString &value);

struct ItemLine {
  QString number;  // "2.8"
  QString label;   // without the blanks that align the separator
  qsizetype separatorColumn = 0;
  QString value;  // as written

  QString sectionNumber() const { return number.section(QLatin1Char('.'), 0, 0); }
};

std::optional<ItemLine> readItemLine(const QString &line);
// The line numbered number, the text's first line not counted; -1 when none.
qsizetype itemLineIndex(const QStringList &lines, const QString &number);
qsizetype itemLineAt(const QString &text, const QString &number, qsizetype from);

// A value line with its ": " written as ":_".
QString withoutSeparators(const QString &valueLine);

// Lines that continue a value are indented past the item numbers.
bool isContinuationLine(QStringView line);
QString readValueLine(const QString &line);
// The item's value with its continuation lines, read back as it was before
// it was written, trimmed.
QString readItemValue(const QStringList &lines, qsizetype itemIndex);

}  // namespace crashnote::report
