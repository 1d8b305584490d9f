#include "src/crashreport/report/log/log_items.h"

#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"

#include <QStringList>

namespace crashnote::report {

namespace {

constexpr int countSection = 2;
constexpr int countItem = 8;
const QString countNumber = QStringLiteral("%1.%2").arg(countSection).arg(countItem);

}  // namespace

std::optional<QString> readLogItem(const QString &entry, const QString &number) {
  const QStringList lines = entry.split(crlf);
  const qsizetype index = itemLineIndex(lines, number);
  if (index < 0) return std::nullopt;
  return readItemValue(lines, index);
}

QString countRepeat(const QString &entry, const QString &countLabel) {
  QStringList lines = entry.split(crlf);
  const qsizetype index = itemLineIndex(lines, countNumber);
  if (index >= 0) {
    bool isNumber = false;
    const int stored = readItemValue(lines, index).toInt(&isNumber);
    const int count = (isNumber ? stored : 1) + 1;
    const qsizetype column = readItemLine(lines.at(index))->separatorColumn;
    lines[index] = itemLine(lines.at(index).left(column), column, QString::number(count));
    return lines.join(crlf);
  }

  // The count was hidden: add it after the last line of section 2, its
  // ": " in the column of the section's other items.
  qsizetype last = -1;
  qsizetype column = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (const auto item = readItemLine(lines.at(i)); item && item->sectionNumber() == QString::number(countSection)) {
      last = i;
      column = item->separatorColumn;
    } else if (last == i - 1 && isContinuationLine(lines.at(i))) {
      last = i;
    }
  }
  if (last < 0) return entry;
  lines.insert(last + 1, itemLine(itemPrefix(countSection, countItem, countLabel), column, QStringLiteral("2")));
  return lines.join(crlf);
}

}  // namespace crashnote::report
