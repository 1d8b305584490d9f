/*
 * Edits section 2 of a stored log entry. The repeat count 2.8 and the note 2.10 both go through
 * withExceptionItem, which either rewrites an existing item's line at its own separator column or
 * inserts a new item line after the section's last line.
 */
#include "src/crashreport/report/log/log_items.h"

#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"

#include <limits>
#include <QStringList>

namespace crashnote::report {

namespace {

constexpr int exceptionSection = 2;
constexpr int countItem = 8;
constexpr int noteItem = 10;

QString itemNumber(int item) { return QStringLiteral("%1.%2").arg(exceptionSection).arg(item); }

// The entry with the value of an item of section 2 replaced; an item the
// report hides is added after the section's last line, its ": " in the column
// of the section's other items.
QString withExceptionItem(const QString &entry, int item, const QString &label, const QString &value) {
  QStringList lines = entry.split(crlf);
  const qsizetype index = itemLineIndex(lines, itemNumber(item));
  // An existing item loses its continuation lines first, so a value of any length replaces the
  // whole old value, while the label part up to the separator stays as it was.
  if (index >= 0) {
    while (index + 1 < lines.size() && isContinuationLine(lines.at(index + 1))) lines.removeAt(index + 1);
    const qsizetype column = readItemLine(lines.at(index))->separatorColumn;
    lines[index] = itemLine(lines.at(index).left(column), column, value);
    return lines.join(crlf);
  }

  qsizetype last = -1;
  qsizetype column = 0;
  // Starts after the entry's first line. last follows section 2's final item line and any
  // continuation lines right after it, and column takes that item's separator column.
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (const auto line = readItemLine(lines.at(i));
        line && line->sectionNumber() == QString::number(exceptionSection)) {
      last = i;
      column = line->separatorColumn;
    } else if (last == i - 1 && isContinuationLine(lines.at(i))) {
      last = i;
    }
  }
  // With no item of section 2 there is nowhere to insert, so the entry comes back unchanged.
  if (last < 0) return entry;
  lines.insert(last + 1, itemLine(itemPrefix(exceptionSection, item, label), column, value));
  return lines.join(crlf);
}

}  // namespace

std::optional<QString> readLogItem(const QString &entry, const QString &number) {
  const QStringList lines = entry.split(crlf);
  const qsizetype index = itemLineIndex(lines, number);
  if (index < 0) return std::nullopt;
  return readItemValue(lines, index);
}

QString countRepeat(const QString &entry, const QString &countLabel) {
  bool isNumber = false;
  // A missing or non-numeric count becomes 2. Otherwise the count is raised by one, so "3" becomes
  // 4, and the qint64 maximum stays as it is.
  const qint64 stored = readLogItem(entry, itemNumber(countItem)).value_or(QString()).toLongLong(&isNumber);
  // Whatever a damaged log holds, the count never wraps around.
  const qint64 count = !isNumber ? 2 : stored == std::numeric_limits<qint64>::max() ? stored : stored + 1;
  return withExceptionItem(entry, countItem, countLabel, QString::number(count));
}

QString withNote(const QString &entry, const QString &noteLabel, const QString &note) {
  return withExceptionItem(entry, noteItem, noteLabel, note);
}

}  // namespace crashnote::report
