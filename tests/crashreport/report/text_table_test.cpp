/*
 * Checks the plain-text table layout: a caption with a colon, dash rules, pipe-separated padded
 * cells and CRLF line ends. It tests a generic table first, then the call-stack table, whose rows
 * are grouped by thread and filtered by entry kind and the stack flags.
 */
#include "src/crashreport/report/layout/text_table.h"

#include "src/crashreport/report/input/report_input.h"
#include "src/crashreport/report/tables/call_stack_table.h"

#include <gtest/gtest.h>

using namespace crashnote::report;

// ID is two characters but its column is padded to eight; Name takes the 18 characters of its
// longest value, so the rule is 1+8+1+18+1 = 29 dashes.
TEST(TextTable, ColumnsWidenToLongestValueAndFirstIsAtLeastEight) {
  TextTable table{"Things", {"ID", "Name"}, {}};
  table.rows.push_back(TableRow::fromCells({"1", "a rather long name"}));
  table.rows.push_back(TableRow::fromCells({"22", ""}));
  EXPECT_EQ(formatTable(table).toStdString(),
            "Things:\r\n"
            "-----------------------------\r\n"
            "|ID      |Name              |\r\n"
            "-----------------------------\r\n"
            "|1       |a rather long name|\r\n"
            "|22      |                  |\r\n"
            "-----------------------------\r\n"
            "\r\n");
}

// Registers is nine characters, so its rule is ten dashes, and the block ends with a blank line.
TEST(TextTable, CaptionOnlyHasRuleOneLongerThanCaption) {
  EXPECT_EQ(formatCaptionOnly("Registers").toStdString(), "Registers:\r\n----------\r\n\r\n");
}

namespace {

StackEntry entry(std::uint64_t thread, bool own, EntryKind kind, std::uint64_t address, std::uint32_t line) {
  StackEntry e;
  e.kind = kind;
  e.threadId = thread;
  e.ownStack = own;
  e.address = address;
  e.modulePath = "/opt/veldorin/bin/veldorin";
  e.unit = "main.cpp";
  e.routine = "run";
  e.line = line;
  // Rows with a line show it as 12[2], line then offset; rows without one leave the Line cell
  // empty.
  e.lineOffset = line ? 2 : 0;
  return e;
}

}  // namespace

TEST(CallStackTable, ThreadGroupsAndListedKinds) {
  const std::vector<StackEntry> entries{
      entry(7, true, EntryKind::LineKnown, 0x401000, 12),
      entry(7, true, EntryKind::ModuleOnly, 0x401100, 0),   // never listed
      entry(7, true, EntryKind::UnitNoLine, 0x401200, 0),   // listed with stack flag 1
      entry(9, true, EntryKind::RoutineOnly, 0x401300, 0),  // not listed without stack flag 0
      entry(9, true, EntryKind::LineKnown, 0x401400, 30),
      entry(9, false, EntryKind::LineKnown, 0x401500, 40),
  };
  const std::vector<ThreadSummary> threads{{7, "", 0, true}, {9, "TWorker", std::nullopt, false}};
  ReportOptions options;
  // Bit 1 lets UnitNoLine entries through; with bit 0 clear, RoutineOnly entries are dropped, and
  // ModuleOnly never shows.
  options.stackFlags = 0x02;
  const std::string table = formatCallStackTable(options, entries, threads, 7).toStdString();
  // Widths 16+8+8+5+16+5 plus seven pipes give 65; thread 9's entry with ownStack false opens a
  // separate Calling Thread group after its Running Thread group.
  const std::string rule(65, '-');
  const std::string ruleRow = "|" + std::string(63, '-') + "|\r\n";
  const auto lineRow = [](std::string line) { return "|" + line.append(63 - line.size(), ' ') + "|\r\n"; };
  EXPECT_EQ(table, "Call Stack Information:\r\n" + rule +
                       "\r\n"
                       "|Address         |Module  |Unit    |Class|Procedure/Method|Line |\r\n" +
                       rule + "\r\n" + lineRow("*Exception Thread: ID=7; Priority=0; Class=; [Main]") + ruleRow +
                       "|0000000000401000|veldorin|main.cpp|     |run             |12[2]|\r\n"
                       "|0000000000401200|veldorin|main.cpp|     |run             |     |\r\n" +
                       ruleRow + lineRow("Running Thread: ID=9; Priority=??; Class=TWorker") + ruleRow +
                       "|0000000000401400|veldorin|main.cpp|     |run             |30[2]|\r\n" + ruleRow +
                       lineRow("Calling Thread: ID=9; Priority=??; Class=TWorker") + ruleRow +
                       "|0000000000401500|veldorin|main.cpp|     |run             |40[2]|\r\n" + rule + "\r\n\r\n");
}
