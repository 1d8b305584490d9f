/*
 * Writes and parses the report's line grammar. Writers build captions, rules and item lines;
 * readers find them again in a whole text or a list of lines and undo the escaping of multi-line
 * values, where ": " became ":_" and empty lines became ".".
 */
#include "src/crashreport/report/layout/report_grammar.h"

#include "src/crashreport/report/layout/line_break.h"

#include <algorithm>

namespace crashnote::report {

namespace {

const QString separator = QStringLiteral(": ");
const QString escapedSeparator = QStringLiteral(":_");
const QString emptyValueLine = QStringLiteral(".");
const QString itemIndent = QStringLiteral("  ");

bool isDigits(QStringView text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "2.8": section and item number.
bool isItemNumber(QStringView number) {
  // dot > 0 requires a section digit before the dot: "2.8" passes, while "2.", ".8" and "2.8.1"
  // fail.
  const qsizetype dot = number.indexOf(QLatin1Char('.'));
  return dot > 0 && isDigits(number.left(dot)) && isDigits(number.mid(dot + 1));
}

bool isAll(QStringView line, QLatin1Char c) { return !line.isEmpty() && line.count(c) == line.size(); }

QStringList valueLines(const QString &value) {
  QString unified = value;
  // CRLF must become LF before lone CR does, otherwise each CRLF would turn into two breaks and
  // add an empty line.
  unified.replace(crlf, QStringLiteral("\n"));
  unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return unified.split(QLatin1Char('\n'));
}

QString writtenValue(const QString &value, qsizetype valueColumn) {
  const QStringList lines = valueLines(value);
  // A single-line value is written unchanged; only values of several lines are escaped and
  // indented.
  if (lines.size() == 1) return value;
  QString text;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString &line = lines.at(i);
    // Later lines start with valueColumn blanks, always more than three, which isContinuationLine
    // recognises.
    if (i > 0) text += crlf + QString(valueColumn, QLatin1Char(' '));
    text += line.isEmpty() ? emptyValueLine : withoutSeparators(line);
  }
  return text;
}

}  // namespace

QString captionLine(const QString &caption) { return caption + QLatin1Char(':'); }

bool isCaptionLine(QStringView line) { return line.endsWith(QLatin1Char(':')); }

QString captionOf(const QString &line) { return line.chopped(1); }

qsizetype captionLineAt(const QString &text, const QString &caption, qsizetype from) {
  const QString line = captionLine(caption) + crlf;
  // A caption at the very start has no line break before it, so it is only found when from is 0 or
  // less.
  if (from <= 0 && text.startsWith(line)) return 0;
  // Searching from from - 2 lets the break in front of a line starting exactly at from match: from
  // = 10 finds the break at 8 and returns 10.
  const qsizetype found = text.indexOf(crlf + line, std::max<qsizetype>(from - crlf.size(), 0));
  return found < 0 ? -1 : found + crlf.size();
}

qsizetype lastCaptionLineBefore(const QString &text, const QString &caption, qsizetype before) {
  const QString line = captionLine(caption) + crlf;
  // A line starting at before - 1 has its break at before - 3, the last place a match may start;
  // before = 10 allows a break at 7.
  const qsizetype lastBreak = before - 1 - crlf.size();
  const qsizetype found = lastBreak < 0 ? -1 : text.lastIndexOf(crlf + line, lastBreak);
  if (found >= 0) return found + crlf.size();
  return before > 0 && text.startsWith(line) ? 0 : -1;
}

QString rule(qsizetype length) { return QString(length, QLatin1Char('-')); }

bool isRule(QStringView line) { return isAll(line, QLatin1Char('-')); }

QString ruleFor(const QStringList &lines) {
  qsizetype longest = 0;
  for (const QString &line : lines) longest = std::max(longest, line.size());
  return rule(longest);
}

bool isColumnRules(QStringView line) {
  return line.startsWith(QLatin1Char('-')) &&
         line.count(QLatin1Char('-')) + line.count(QLatin1Char(' ')) == line.size();
}

QString itemPrefix(int sectionNumber, int itemNumber, const QString &label) {
  return itemIndent + QStringLiteral("%1.%2 %3").arg(sectionNumber).arg(itemNumber).arg(label);
}

QString itemLine(const QString &prefix, qsizetype separatorColumn, const QString &value) {
  // leftJustified pads without cutting, so a prefix longer than separatorColumn pushes ": " right;
  // the value column is separatorColumn + 2.
  return prefix.leftJustified(separatorColumn) + separator + writtenValue(value, separatorColumn + separator.size());
}

std::optional<ItemLine> readItemLine(const QString &line) {
  if (!line.startsWith(itemIndent)) return std::nullopt;
  // Continuation lines have a blank right after the indent, so their number comes out empty and
  // isItemNumber rejects them.
  const qsizetype numberEnd = line.indexOf(QLatin1Char(' '), itemIndent.size());
  if (numberEnd < 0) return std::nullopt;
  const QString number = line.mid(itemIndent.size(), numberEnd - itemIndent.size());
  const qsizetype column = line.indexOf(separator, numberEnd);
  if (column < 0 || !isItemNumber(number)) return std::nullopt;
  qsizetype labelEnd = column;
  while (labelEnd > numberEnd + 1 && line.at(labelEnd - 1) == QLatin1Char(' ')) --labelEnd;
  return ItemLine{number, line.mid(numberEnd + 1, labelEnd - numberEnd - 1), column,
                  line.mid(column + separator.size())};
}

qsizetype itemLineIndex(const QStringList &lines, const QString &number) {
  for (qsizetype i = 1; i < lines.size(); ++i)
    if (const auto item = readItemLine(lines.at(i)); item && item->number == number) return i;
  return -1;
}

qsizetype itemLineAt(const QString &text, const QString &number, qsizetype from) {
  // A line break is needed before the item, so the text's first line is never matched. Each
  // candidate is confirmed by readItemLine, since a line starting "  2.8 " may lack ": ".
  const QString start = crlf + itemIndent + number + QLatin1Char(' ');
  for (qsizetype found = text.indexOf(start, std::max<qsizetype>(from - crlf.size(), 0)); found >= 0;
       found = text.indexOf(start, found + 1)) {
    const qsizetype lineStart = found + crlf.size();
    const qsizetype lineEnd = text.indexOf(crlf, lineStart);
    const QString line = text.mid(lineStart, lineEnd < 0 ? -1 : lineEnd - lineStart);
    if (const auto item = readItemLine(line); item && item->number == number) return lineStart;
  }
  return -1;
}

QString withoutSeparators(const QString &valueLine) { return QString(valueLine).replace(separator, escapedSeparator); }

// Item lines have a digit right after the two-blank indent, so a third blank marks a continuation.
bool isContinuationLine(QStringView line) { return line.startsWith(itemIndent + QLatin1Char(' ')); }

QString readValueLine(const QString &line) {
  const QString value = line.trimmed();
  // Trimming drops the value-column indent, and "." stands for an empty line.
  return value == emptyValueLine ? QString() : QString(value).replace(escapedSeparator, separator);
}

QString readItemValue(const QStringList &lines, qsizetype itemIndex) {
  // itemIndex must point at a line that readItemLine accepts, such as one returned by
  // itemLineIndex.
  QStringList parts{readValueLine(readItemLine(lines.at(itemIndex))->value)};
  for (qsizetype i = itemIndex + 1; i < lines.size() && isContinuationLine(lines.at(i)); ++i)
    parts += readValueLine(lines.at(i));
  // A value written with LF breaks reads back with CRLF.
  return parts.join(crlf).trimmed();
}

}  // namespace crashnote::report
