/*
 * Checks the bug identifier, a CRC-16/XMODEM over the exception class name followed by text taken
 * from the call stack, printed as four upper-case hex digits. Calls with a source line add their
 * unit, class, routine and offset inside the routine, so moving a routine within its file keeps
 * the identifier. When no call has a line, library calls add their module file name and then
 * either the routine name or the offset from the module base, so another load address or install
 * folder gives the same value. Other threads, the creating thread's calls, scan leftovers and
 * hidden entries are left out.
 */
#include "src/crashreport/report/identifier/bug_identifier.h"

#include <gtest/gtest.h>

using namespace crashnote::report;

// 0x31C3 is the standard CRC-16/XMODEM check value for "123456789"; empty input leaves the
// starting register of 0.
TEST(Crc16Xmodem, StandardCheckValue) {
  EXPECT_EQ(crc16Xmodem("123456789"), 0x31C3);
  EXPECT_EQ(crc16Xmodem(""), 0);
}

namespace {

// Every entry built here sits in screen.cpp at Packaging.save, and only the thread, line and
// lineOffset differ, so a test can tell whether the line or the offset goes into the identifier.
StackEntry resolved(std::uint64_t thread, std::uint32_t line, std::uint32_t offset,
                    EntryKind kind = EntryKind::LineKnown) {
  StackEntry e;
  e.kind = kind;
  e.threadId = thread;
  e.unit = "screen.cpp";
  e.className = "Packaging";
  e.routine = "save";
  e.line = line;
  e.lineOffset = offset;
  return e;
}

}  // namespace

TEST(BugIdentifier, CoversClassRoutinesAndOffsetsOfTheFirstThread) {
  const std::vector<StackEntry> stack{resolved(1, 120, 4), resolved(1, 300, 9)};
  // The same text as the identifier is defined over.
  EXPECT_EQ(bugIdentifier("EDatabaseError", stack), QStringLiteral("%1")
                                                        .arg(crc16Xmodem("EDatabaseErrorscreen.cppPackagingsave4"
                                                                         "screen.cppPackagingsave9"),
                                                             4, 16, QLatin1Char('0'))
                                                        .toUpper());
}

TEST(BugIdentifier, SurvivesMovedRoutineButNotOtherLines) {
  const QString base = bugIdentifier("E", {resolved(1, 120, 4), resolved(1, 300, 9)});
  // Four hex digits, because the CRC is 16 bits wide and zero-padded.
  EXPECT_EQ(base.size(), 4);
  // The routine moved 50 lines down its file: same offsets.
  EXPECT_EQ(bugIdentifier("E", {resolved(1, 170, 4), resolved(1, 300, 9)}), base);
  // Another line inside the routine.
  EXPECT_NE(bugIdentifier("E", {resolved(1, 121, 5), resolved(1, 300, 9)}), base);
  // Another class of exception.
  EXPECT_NE(bugIdentifier("F", {resolved(1, 120, 4), resolved(1, 300, 9)}), base);
  // Other threads, the creating thread's calls and entries without a line do not count.
  StackEntry creation = resolved(1, 50, 1);
  creation.ownStack = false;
  // The thread 2 entry, the creation entry with ownStack false and the UnitNoLine entry all drop
  // out, which leaves the same text as base.
  EXPECT_EQ(bugIdentifier("E", {resolved(1, 120, 4), resolved(1, 300, 9), resolved(2, 7, 7), creation,
                                resolved(1, 0, 0, EntryKind::UnitNoLine)}),
            base);
}

namespace {

// A call inside a library without source lines, as the resolver gives it.
StackEntry inLibrary(const QString &path, std::uint64_t base, std::uint64_t offset, const QString &routine = {}) {
  StackEntry e;
  // With no routine name the entry is ModuleOnly and counts by its offset; with a name it is
  // RoutineOnly and counts by that name. address is base + offset, so the offset comes back as
  // address − moduleBase.
  e.kind = routine.isEmpty() ? EntryKind::ModuleOnly : EntryKind::RoutineOnly;
  e.threadId = 1;
  e.modulePath = path;
  e.moduleBase = base;
  e.address = base + offset;
  e.routine = routine;
  return e;
}

const QString libc = "/usr/lib/x86_64-linux-gnu/libc.so.6";
const QString qtCore = "/usr/lib/x86_64-linux-gnu/libQt6Core.so.6";
// Changing the base moves every address but keeps each address − moduleBase, which is why the
// first case below expects equal identifiers.
constexpr std::uint64_t base = 0x7f3a12000000;
constexpr std::uint64_t otherBase = 0x7fe4c8a00000;  // the next run, elsewhere

// same says whether the two stacks must give equal identifiers.
struct FramesCase {
  const char *name;
  std::vector<StackEntry> first;
  std::vector<StackEntry> second;
  bool same;
};

std::vector<FramesCase> framesCases() {
  StackEntry scanned = inLibrary(libc, base, 0x29d90);
  scanned.foundByScan = true;
  StackEntry hidden = inLibrary(libc, base, 0x29e40);
  hidden.kind = EntryKind::Hidden;
  StackEntry otherThread = inLibrary(libc, base, 0x4000);
  otherThread.threadId = 2;
  StackEntry creation = inLibrary(qtCore, base, 0x5000, "QThread::start");
  creation.ownStack = false;
  StackEntry withLine = resolved(1, 120, 4);
  // In the last case withLine has a source line, so only line-known entries count, and the
  // differing libc offsets 0x19d3c and 0x1a2f0 are ignored.
  return {
      {"another run loads the modules elsewhere",
       {inLibrary(libc, base, 0x19d3c), inLibrary(libc, base, 0x94ac3)},
       {inLibrary(libc, otherBase, 0x19d3c), inLibrary(libc, otherBase, 0x94ac3)},
       true},
      {"another routine of the same library",
       {inLibrary(libc, base, 0x19d3c), inLibrary(libc, base, 0x94ac3)},
       {inLibrary(libc, base, 0x1a2f0), inLibrary(libc, base, 0x94ac3)},
       false},
      {"another caller of the same routine",
       {inLibrary(libc, base, 0x19d3c), inLibrary(libc, base, 0x94ac3)},
       {inLibrary(libc, base, 0x19d3c), inLibrary(libc, base, 0x7b10)},
       false},
      {"the same offset in another library",
       {inLibrary(libc, base, 0x19d3c)},
       {inLibrary(qtCore, base, 0x19d3c)},
       false},
      {"a library installed in another folder",
       {inLibrary(libc, base, 0x19d3c)},
       {inLibrary("/lib/x86_64-linux-gnu/libc.so.6", otherBase, 0x19d3c)},
       true},
      {"named routines count by name, not by the offset inside them",
       {inLibrary(qtCore, base, 0x2f00, "QString::size"), inLibrary(qtCore, base, 0x9000, "QObject::event")},
       {inLibrary(qtCore, otherBase, 0x2f10, "QString::size"), inLibrary(qtCore, otherBase, 0x9040, "QObject::event")},
       true},
      {"another named routine",
       {inLibrary(qtCore, base, 0x2f00, "QString::size"), inLibrary(qtCore, base, 0x9000, "QObject::event")},
       {inLibrary(qtCore, base, 0x2f00, "QString::size"), inLibrary(qtCore, base, 0x9000, "QWidget::event")},
       false},
      {"leftovers of the scan, hidden entries, other threads and the creation do not count",
       {inLibrary(libc, base, 0x19d3c), inLibrary(libc, base, 0x94ac3)},
       {inLibrary(libc, base, 0x19d3c), scanned, hidden, inLibrary(libc, base, 0x94ac3), otherThread, creation},
       true},
      {"one call with a line keeps the source algorithm",
       {withLine, inLibrary(libc, base, 0x19d3c)},
       {withLine, inLibrary(libc, base, 0x1a2f0)},
       true},
  };
}

}  // namespace

// The worked text after the loop: the first call is module-only, so it adds "libc.so.6" and offset
// 0x19d3c as "19D3C". The second is named, so it adds "libQt6Core.so.6" and "QObject::event",
// without its 0x9000 offset. Base addresses never appear.
TEST(BugIdentifier, CallsWithoutLinesAreToldApartByModuleAndRoutine) {
  for (const FramesCase &c : framesCases()) {
    const QString first = bugIdentifier("EAccessViolation", c.first);
    const QString second = bugIdentifier("EAccessViolation", c.second);
    EXPECT_EQ(first == second, c.same) << c.name << ": " << first.toStdString() << " " << second.toStdString();
  }
  // The text it is made of: module file names, routines or offsets in upper-case hexadecimal.
  EXPECT_EQ(
      bugIdentifier("EAccessViolation",
                    {inLibrary(libc, base, 0x19d3c), inLibrary(qtCore, base, 0x9000, "QObject::event")}),
      QStringLiteral("%1")
          .arg(crc16Xmodem("EAccessViolationlibc.so.619D3ClibQt6Core.so.6QObject::event"), 4, 16, QLatin1Char('0'))
          .toUpper());
  // A call with a line leaves the identifier exactly as the source algorithm makes it.
  EXPECT_EQ(bugIdentifier("E", {resolved(1, 120, 4), inLibrary(libc, base, 0x19d3c), resolved(1, 300, 9)}),
            bugIdentifier("E", {resolved(1, 120, 4), resolved(1, 300, 9)}));
}
