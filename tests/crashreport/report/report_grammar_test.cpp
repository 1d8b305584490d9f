/*
 * Tests the line grammar of the report text. This covers item lines with a section.item number, a
 * label and a value at a separator column, and the continuation lines of longer values. It also
 * covers rules, captions and the rows formatTable writes. Each check writes with the layout
 * functions and reads with the grammar's readers, so the two must agree on spacing and line
 * breaks.
 */
#include "src/crashreport/report/layout/report_grammar.h"

#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/text_table.h"

#include <gtest/gtest.h>

using namespace crashnote::report;

TEST(ReportGrammar, ItemLinesReadBackWhatWasWritten) {
  struct Case {
    int section;
    int item;
    QString label;
    qsizetype column;
    QString value;
  };
  // The cases cover an empty label, a colon inside a value and a quoted value. They also cover
  // values broken by CRLF, a blank line, lone CR and lone LF, and an empty value.
  const Case cases[] = {
      {2, 7, "ID", 20, "1A2B"},
      {8, 1, "", 6, "abri a lista"},
      {1, 4, "Parameters", 17, "\"-a: b\""},
      {3, 5, "Privileges", 25, "cap_chown - ON\r\n\r\ncap_kill: x - OFF"},
      {5, 10, "Video Card", 20, "one\rtwo\nthree"},
      {2, 10, "Note", 14, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label.toStdString());
    const QString line = itemLine(itemPrefix(c.section, c.item, c.label), c.column, c.value);
    // The item sits between a header line and a following item, so readItemValue must stop at the
    // next item line.
    const QStringList lines = (QStringLiteral("CrashNote 6.0.6") + crlf + line + crlf + "  9.9 Next: x").split(crlf);
    const std::optional<ItemLine> item = readItemLine(lines.at(1));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->number, QStringLiteral("%1.%2").arg(c.section).arg(c.item));
    EXPECT_EQ(item->sectionNumber(), QString::number(c.section));
    EXPECT_EQ(item->label, c.label);
    EXPECT_EQ(item->separatorColumn, c.column);
    EXPECT_EQ(itemLineIndex(lines, item->number), 1);
    QString unified = c.value;
    // Every break form is brought to CRLF: CRLF first becomes LF so it is not doubled, then CR and
    // LF become CRLF. For example, one\rtwo\nthree reads back as one, two and three joined by
    // CRLF.
    unified.replace(crlf, "\n").replace('\r', '\n').replace('\n', crlf);
    EXPECT_EQ(readItemValue(lines, 1), unified);
    // Every line of a value of several lines is a continuation, none an item.
    for (qsizetype i = 2; i + 1 < lines.size(); ++i) {
      EXPECT_TRUE(isContinuationLine(lines.at(i)));
      EXPECT_FALSE(readItemLine(lines.at(i)));
    }
  }
}

TEST(ReportGrammar, LinesThatAreNoItems) {
  const QString lines[] = {
      "",           "Exception:", "----------",   "  2.7",       "  2.7 ID",  "  2.7: x",   "  x.7 ID: v",
      "  2. ID: v", ".7 ID: v",   "   2.7 ID: v", "|2.7 |a: b|", "RAX: 0000", "  2.7ID: v", " 2.7 ID: v"};
  for (const QString &line : lines) EXPECT_FALSE(readItemLine(line)) << line.toStdString();
}

TEST(ReportGrammar, ItemFoundByNumberInText) {
  const QString text = "CrashNote 6.0.6\r\n\r\nRequest:\r\n---\r\n  8.1 x\r\n  8.1 : a\r\n  8.10 : b\r\n";
  EXPECT_EQ(itemLineAt(text, "8.1", 0), text.indexOf("  8.1 : a"));
  EXPECT_EQ(itemLineAt(text, "8.10", 0), text.indexOf("  8.10"));
  // Searching from the 8.10 line finds no later 8.1.
  EXPECT_EQ(itemLineAt(text, "8.1", text.indexOf("  8.10")), -1);
  EXPECT_EQ(itemLineAt(text, "2.7", 0), -1);
}

TEST(ReportGrammar, ValueLinesReadBack) {
  struct Case {
    QString written;
    QString read;
  };
  // The examples show ":_" read back as ": ", surrounding spaces trimmed, and a lone dot read as
  // empty while two dots stay. withoutSeparators turns only ": " into ":_".
  const Case cases[] = {{"a:_b", "a: b"}, {"  .  ", ""}, {"..", ".."}, {" x ", "x"}, {"a: b", "a: b"}};
  for (const Case &c : cases) EXPECT_EQ(readValueLine(c.written), c.read) << c.written.toStdString();
  EXPECT_EQ(withoutSeparators("a: b:c"), "a:_b:c");
}

TEST(ReportGrammar, RulesAndCaptions) {
  struct Case {
    QString line;
    bool rule;
    bool columnRules;
  };
  // A rule is a line of dashes alone. Column rules are dash groups split by spaces. Anything else,
  // including a leading space, fails both checks.
  const Case cases[] = {{"-", true, true},        {"----------", true, true}, {"-----   ------", false, true},
                        {"", false, false},       {" ---", false, false},     {"--x--", false, false},
                        {"|-----|", false, false}};
  for (const Case &c : cases) {
    EXPECT_EQ(isRule(c.line), c.rule) << c.line.toStdString();
    EXPECT_EQ(isColumnRules(c.line), c.columnRules) << c.line.toStdString();
  }
  EXPECT_EQ(rule(4), "----");
  // ruleFor takes the longest string, five characters here.
  EXPECT_EQ(ruleFor({"ab", "abcde", ""}), "-----");

  const QString caption = captionLine("Call Stack Information");
  EXPECT_TRUE(isCaptionLine(caption));
  EXPECT_FALSE(isCaptionLine(u"  2.7 ID: 1A2B"));
  EXPECT_EQ(captionOf(caption), "Call Stack Information");
}

TEST(ReportGrammar, CaptionLinesFoundForwardAndBackward) {
  // xA: is not the caption A. The final A: has no line break after it.
  const QString text = "A:\r\n-\r\nB:\r\n-\r\nxA:\r\nA:\r\n-\r\nA:";
  // Adding 2 skips the CRLF, so the position is the start of the second A: line.
  const qsizetype second = text.indexOf("\r\nA:\r\n-") + 2;
  EXPECT_EQ(captionLineAt(text, "A", 0), 0);
  EXPECT_EQ(captionLineAt(text, "A", 1), second);
  EXPECT_EQ(captionLineAt(text, "A", second + 1), -1);  // the last line has no line break
  EXPECT_EQ(captionLineAt(text, "B", 0), text.indexOf("B:"));
  EXPECT_EQ(captionLineAt(text, "C", 0), -1);
  EXPECT_EQ(lastCaptionLineBefore(text, "A", text.size()), second);
  // A caption starting exactly at the given position is not before it, so the first one is
  // returned.
  EXPECT_EQ(lastCaptionLineBefore(text, "A", second), 0);
  EXPECT_EQ(lastCaptionLineBefore(text, "A", 0), -1);
  EXPECT_EQ(lastCaptionLineBefore(text, "B", text.indexOf("B:")), -1);
}

TEST(ReportGrammar, TableRowsReadBack) {
  TextTable table{"Things", {"ID", "Name"}, {}};
  table.rows.push_back(TableRow::fromCells({"1", "a rather long name"}));
  table.rows.push_back(TableRow::rule());
  table.rows.push_back(TableRow::fromLine("*Exception Thread: ID=7"));
  // formatTable output is split into lines and the cases index them.
  const QStringList lines = formatTable(table).split(crlf);
  struct Case {
    qsizetype line;
    bool row;
    bool ruleRow;
    QStringList cells;
  };
  const Case cases[] = {
      {0, false, false, {}},
      {1, false, false, {}},
      {2, true, false, {"ID", "Name"}},
      {4, true, false, {"1", "a rather long name"}},
      {5, true, true, {}},
      {6, true, false, {"*Exception Thread: ID=7"}},
      {7, false, false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(lines.at(c.line).toStdString());
    EXPECT_EQ(isTableRow(lines.at(c.line)), c.row);
    EXPECT_EQ(isRuleRow(lines.at(c.line)), c.ruleRow);
    // Cells are compared only for rows that carry text.
    if (c.row && !c.ruleRow) {
      EXPECT_EQ(tableCells(lines.at(c.line)), c.cells);
    }
  }
}
