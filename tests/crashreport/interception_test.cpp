// Drives the test program through every interception point and checks that
// each failure is processed exactly once, with the right class, message and
// thread, and that the program goes on or ends as it should.

#include "tests/crashreport/support/library_without_debug_data.h"
#include "tests/crashreport/support/missing_block_message.h"
#include "tests/crashreport/support/run_program.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <system_error>
#include <thread>
#include <unistd.h>

using crashnote::test::countOf;
using crashnote::test::LibraryWithoutDebugData;
using crashnote::test::linesStartingWith;
using crashnote::test::missingBlockMessage;
using crashnote::test::runProgram;

namespace {

// The three program paths come from macros: kProgram serves most tests, kProgramWithoutBlock only
// the activation test, and kProgramCatchingLeaks the leak tests.
const std::string kProgram = CRASHNOTE_TESTPROG;
const std::string kProgramWithoutBlock = CRASHNOTE_TESTPROG_NOBLOCK;
const std::string kProgramCatchingLeaks = CRASHNOTE_TESTPROG_LEAKS;
// The tests count this sentence in standard output to see whether the report was shown: 1 means
// shown once, 0 means no dialog at all.
const std::string kIntro = "An error has occurred during program execution.";

// Takes the extra variables by value and adds the offscreen Qt platform so the GUI program runs
// without a display. A caller's own QT_QPA_PLATFORM would be overwritten. For example,
// guiEnvironment({{"CN_TEST_NESTED", "1"}}) returns two entries.
std::map<std::string, std::string> guiEnvironment(std::map<std::string, std::string> extra = {}) {
  extra["QT_QPA_PLATFORM"] = "offscreen";
  return extra;
}

// An options file for one test, in a folder of its own that goes with it.
class OptionsFile {
 public:
  // mkdtemp replaces the XXXXXX in place, so the path has to be held in a writable string first.
  // The two defaults are written ahead of the test's own text, which tests such as the log ones
  // repeat with other values.
  explicit OptionsFile(const std::string &text) {
    std::string folder = (std::filesystem::temp_directory_path() / "crashnote_options_XXXXXX").string();
    // mkdtemp returns null on failure. errno is turned into an exception here, so a test never
    // runs with an options path that does not exist.
    if (!::mkdtemp(folder.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + folder);
    folder_ = folder;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before path() is handed to a program.
    std::ofstream(path()) << "SaveToLog=0\nCrashRateOperation=0\n" << text;
  }
  // Uses the error_code overload, so a folder that cannot be removed never throws out of a
  // destructor; the error is dropped.
  ~OptionsFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // Copies are deleted because each copy would remove the same folder in its destructor, leaving
  // the other pointing nowhere.
  OptionsFile(const OptionsFile &) = delete;
  OptionsFile &operator=(const OptionsFile &) = delete;

  // Each instance has its own folder, so the same file name never clashes between instances.
  std::string path() const { return (folder_ / "test.options").string(); }

 private:
  std::filesystem::path folder_;
};

// The process id keeps parallel test processes apart. Within one process the name must differ per
// test: "log" under pid 4242 gives crashnote_log_4242 in the temporary folder.
std::filesystem::path temporaryPath(const std::string &name) {
  return std::filesystem::temp_directory_path() / ("crashnote_" + name + "_" + std::to_string(::getpid()));
}

// Reads in binary mode, so the report's \r\n line ends stay as they are for the assertions. A file
// that cannot be opened yields an empty string.
std::string fileText(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a restart log (CN_TEST_RESTART_LOG), once it holds at least
// that many or after ten seconds: a restarted program writes its line a
// moment after the first one ended.
std::vector<std::string> startsRecorded(const std::filesystem::path &log, std::size_t awaited) {
  // The whole file is read again on each pass, hence the clear. Polling 100 times with 100 ms
  // pauses gives the ten seconds. When fewer lines arrive, what was read is returned, and the
  // caller's size check shows the shortfall.
  std::vector<std::string> starts;
  for (int i = 0; i < 100; ++i) {
    starts.clear();
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) starts.push_back(line);
    if (starts.size() >= awaited) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return starts;
}

// where and failure are passed to the program as its two arguments. The other fields are what one
// run must produce. For the int case className and message are empty, so only their labels have to
// appear.
struct InterceptionCase {
  std::string where;
  std::string failure;
  int exitCode;
  std::string className;
  std::string message;
  std::string thread;
};

// Gives gtest a readable name for a case in failure output instead of a byte dump of the struct.
void PrintTo(const InterceptionCase &c, std::ostream *out) { *out << c.where << ' ' << c.failure; }

class Interception : public testing::TestWithParam<InterceptionCase> {};

// Each failure must reach the global handler and component1 exactly once, and the console report
// must appear once.
TEST_P(Interception, ProcessesOnceWithClassMessageAndThread) {
  const auto &c = GetParam();
  auto run = runProgram({kProgram, c.where, c.failure}, guiEnvironment());
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  auto lines = linesStartingWith(run.err, "PROCESSED global ");
  ASSERT_EQ(lines.size(), 1u) << run.err;
  // The space after the class name keeps a class from matching a longer name that starts the same
  // way. With an empty class this checks for "class= ".
  EXPECT_NE(lines[0].find("class=" + c.className + " "), std::string::npos) << lines[0];
  // Matched as a substring, so a message followed by more text, such as an address after the
  // access violation wording, still passes.
  EXPECT_NE(lines[0].find("message=" + c.message), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("thread=" + c.thread), std::string::npos) << lines[0];
  EXPECT_EQ(linesStartingWith(run.err, "PROCESSED component1 ").size(), 1u);
  // The console stands in for the dialog: the introduction, then the report.
  EXPECT_EQ(countOf(run.out, kIntro), 1) << run.out;
  EXPECT_NE(run.out.find("CrashNote 6.0.6"), std::string::npos);
}

// The name generator joins the two arguments, e.g. notify_runtime; each pair in the list is
// distinct, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    EveryPoint, Interception,
    testing::Values(
        // Escaped an event handler: the program goes on.
        InterceptionCase{"notify", "runtime", 0, "runtime_error", "plain runtime failure", "main"},
        InterceptionCase{"notify", "database", 0, "EDatabaseConnectionLost", "connection lost", "main"},
        InterceptionCase{"notify", "int", 0, "", "", "main"},
        // Caught by nothing: the main thread ends the program, a worker only itself.
        InterceptionCase{"main", "runtime", 1, "runtime_error", "plain runtime failure", "main"},
        InterceptionCase{"thread", "database", 0, "EDatabaseConnectionLost", "connection lost", "worker"},
        // Fatal signals.
        InterceptionCase{"notify", "segv", 1, "EAccessViolation", "Access violation at address", "main"},
        InterceptionCase{"thread", "segv", 1, "EAccessViolation", "Access violation at address", "worker"},
        InterceptionCase{"notify", "fpe", 1, "EDivByZero", "Division by zero", "main"},
        InterceptionCase{"thread", "ill", 1, "EPrivilege", "Privileged instruction", "worker"},
        InterceptionCase{"notify", "bus", 1, "EAccessViolation", "Access violation at address", "main"}),
    [](const auto &info) { return info.param.where + "_" + info.param.failure; });

// The program's segv case writes at address 0x10, which the message prints as sixteen hex digits
// after the module name.
TEST(InterceptionWording, AccessViolationNamesModuleKindAndAddress) {
  auto run = runProgram({kProgram, "notify", "segv"}, guiEnvironment());
  auto lines = linesStartingWith(run.err, "PROCESSED global ");
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find(" in module 'crashnote_testprog'. Write of address 0000000000000010"), std::string::npos)
      << lines[0];
}

// Checked both on the main thread's event path and on a worker: nothing is processed and no report
// is printed.
TEST(InterceptionAbort, EAbortIsNeverProcessed) {
  for (std::string where : {"notify", "thread"}) {
    auto run = runProgram({kProgram, where, "abort"}, guiEnvironment());
    EXPECT_EQ(linesStartingWith(run.err, "PROCESSED").size(), 0u) << where << run.err;
    EXPECT_EQ(countOf(run.out, kIntro), 0) << where;
  }
}

// With CN_TEST_NESTED set, a failure raised during processing must leave just the one component1
// line and a normal end.
TEST(InterceptionReentry, ExceptionInsideProcessingIsSwallowed) {
  auto run = runProgram({kProgram, "notify", "runtime"}, guiEnvironment({{"CN_TEST_NESTED", "1"}}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(linesStartingWith(run.err, "PROCESSED component1 ").size(), 1u) << run.err;
  EXPECT_NE(run.err.find("EXIT normally"), std::string::npos);
}

// The third argument allows this longer run. Eight threads, each with two handler lines, make 16
// lines.
TEST(InterceptionThreads, EightThreadsRaisingAtOnceAreProcessedOnceEachInTurn) {
  auto run = runProgram({kProgram, "threads8", "runtime"}, guiEnvironment(), 60);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto lines = linesStartingWith(run.err, "PROCESSED ");
  ASSERT_EQ(lines.size(), 16u) << run.err;
  // Serial: each processing runs both of its handlers before the next starts.
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].rfind(i % 2 == 0 ? "PROCESSED component1 " : "PROCESSED global ", 0), 0u) << run.err;
}

class OtherThreads : public testing::TestWithParam<std::string> {};

// Whether other threads stay stopped for the processing or are only read,
// their calls are in the report and they run on afterwards.
TEST_P(OtherThreads, AreReadForTheReportAndResumed) {
  // The parameter string is written as is after ThreadFlags=, e.g. ThreadFlags=0x59.
  OptionsFile options("ThreadFlags=" + GetParam() + "\n");
  auto run = runProgram({kProgram, "thread", "runtime"}, guiEnvironment({{"CN_TEST_OPTIONS", options.path()}}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("EXIT normally"), std::string::npos) << run.err;
  EXPECT_EQ(linesStartingWith(run.err, "PROCESSED global ").size(), 1u);
  // Exactly one exception thread and one calling thread are listed, whatever the flags.
  EXPECT_EQ(countOf(run.out, "|*Exception Thread: ID="), 1) << run.out;
  EXPECT_EQ(countOf(run.out, "|Calling Thread: ID="), 1) << run.out;
  // The main thread waits for the worker meanwhile.
  EXPECT_NE(run.out.find("|Running Thread: ID="), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("; [Main]"), std::string::npos) << run.out;
}

// 0x58: read only; 0x59: also keep them stopped; 0x5B: but never the main
// thread; 0x5D: system threads too.
INSTANTIATE_TEST_SUITE_P(ThreadFlags, OtherThreads, testing::Values("0x58", "0x59", "0x5B", "0x5D"));

// Two components are registered. The order checked is the later one, then the first, then the
// global handler.
TEST(InterceptionEvents, DispatchRunsNewestComponentFirstThenGlobal) {
  auto run = runProgram({kProgram, "notify", "runtime"}, guiEnvironment({{"CN_TEST_COMPONENTS", "2"}}));
  auto lines = linesStartingWith(run.err, "PROCESSED ");
  ASSERT_EQ(lines.size(), 3u) << run.err;
  EXPECT_EQ(lines[0].rfind("PROCESSED component2 ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("PROCESSED component1 ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("PROCESSED global ", 0), 0u);
}

// The library's reporter line is compared whole, so it must name only the class. The program's two
// handlers follow it.
TEST(InterceptionEvents, LibraryWithItsOwnReporterIsAskedFirst) {
  auto run = runProgram({kProgram, "library", "notify"}, guiEnvironment());
  auto lines = linesStartingWith(run.err, "PROCESSED ");
  ASSERT_EQ(lines.size(), 3u) << run.err;
  EXPECT_EQ(lines[0], "PROCESSED library class=runtime_error");
  EXPECT_EQ(lines[1].rfind("PROCESSED component1 ", 0), 0u);
  EXPECT_EQ(lines[2].rfind("PROCESSED global ", 0), 0u);
  // The library's own debug data names the raising line.
  EXPECT_NE(run.out.find("|libcrashnote_testlib.so|testlib.cpp"), std::string::npos) << run.out;
}

// In the caught case only the program's global handler processes, and the library reports through
// the program's reporter.
TEST(InterceptionEvents, LibraryReporterForwardsToTheProgramsReporter) {
  auto run = runProgram({kProgram, "library", "caught"}, guiEnvironment());
  EXPECT_EQ(linesStartingWith(run.err, "PROCESSED global ").size(), 1u) << run.err;
  EXPECT_EQ(countOf(run.out, kIntro), 1) << "processed once, by the program";
  EXPECT_NE(run.err.find("LIBRARY standard=0"), std::string::npos) << run.err;
}

// The STANDARD line carries the exception's message, so it shows which failure got the standard
// handling.
TEST(InterceptionEvents, HandlerLeavingTheExceptionGetsTheStandardHandling) {
  auto run = runProgram({kProgram, "notify", "runtime"}, guiEnvironment({{"CN_TEST_UNHANDLED", "1"}}));
  EXPECT_EQ(linesStartingWith(run.err, "STANDARD plain runtime failure").size(), 1u) << run.err;
  EXPECT_EQ(countOf(run.out, kIntro), 0) << "no dialog after the handler declined";
}

// The known failure is raised twice. The log must hold a single report whose item 2.8 counts 2, so
// a repeat is counted and not written again.
TEST(InterceptionLog, ReportsAreSavedAndRepeatsCounted) {
  auto dir = temporaryPath("log");
  std::filesystem::create_directories(dir);
  auto log = dir / "test.cnl";
  OptionsFile options("SaveToLog=1\nReportFlags=0x31\nLogFileName=" + log.string() + "\n");
  auto run = runProgram({kProgram, "notify", "known", "2"}, guiEnvironment({{"CN_TEST_OPTIONS", options.path()}}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::string text = fileText(log);
  EXPECT_EQ(countOf(text, "CrashNote 6.0.6"), 1) << text;
  EXPECT_NE(text.find("  2.8 Count         : 2\r\n"), std::string::npos) << text;
  std::filesystem::remove_all(dir);
}

// The user's folder does not exist before the first report of a new account.
TEST(InterceptionLog, FirstReportOfAFreshHomeAndTheNextGoToOneFile) {
  // The home folder exists but is emptied first, so the CrashNote folder under it is created by
  // the first report. The loop expects 1 report in the file after the first run and 2 after the
  // second.
  auto home = temporaryPath("freshhome");
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  OptionsFile options("SaveToLog=1\n");
  auto environment = guiEnvironment({{"CN_TEST_OPTIONS", options.path()}, {"HOME", home.string()}});
  for (int reports = 1; reports <= 2; ++reports) {
    auto run = runProgram({kProgram, "notify", "runtime"}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(countOf(fileText(home / "CrashNote" / "crashnote_testprog.cnl"), "CrashNote 6.0.6"), reports);
  }
  EXPECT_FALSE(std::filesystem::exists(home / "CrashNote" / "crashnote_testprog")) << "the fallback folder";
  std::filesystem::remove_all(home);
}

// Under /proc no folder or file can be created. The failure must appear as one warning on standard
// error while the report is still printed once.
TEST(InterceptionLog, UnwritableLogGivesAWarningAndProcessingGoesOn) {
  OptionsFile options("SaveToLog=1\nLogFileName=/proc/crashnote/test.cnl\n");
  auto run = runProgram({kProgram, "notify", "runtime"},
                        guiEnvironment({{"CN_TEST_OPTIONS", options.path()}, {"HOME", "/proc/crashnote"}}));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("[WARNING] - Code: eeLogError - Address: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" - Message: \"[Log] Cannot write the log file.\""), std::string::npos) << run.err;
  EXPECT_EQ(countOf(run.out, kIntro), 1);
}

// filter is written as is after Filter=. processed is the expected count of global handler lines,
// standardBox whether a STANDARD line appears, and exitCode the expected end.
struct FilterCase {
  std::string name;
  std::string filter;
  std::string failure;
  int processed;
  bool standardBox;
  int exitCode;
};

void PrintTo(const FilterCase &c, std::ostream *out) { *out << c.name; }

class Filters : public testing::TestWithParam<FilterCase> {};

// Each case raises one failure on the event path with one filter and checks which handler took it
// and how the program ended.
TEST_P(Filters, DecideHandlerAndAction) {
  const auto &c = GetParam();
  OptionsFile options("Filter=" + c.filter + "\n");
  auto run = runProgram({kProgram, "notify", c.failure}, guiEnvironment({{"CN_TEST_OPTIONS", options.path()}}));
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_EQ(static_cast<int>(linesStartingWith(run.err, "PROCESSED global ").size()), c.processed) << run.err;
  EXPECT_EQ(!linesStartingWith(run.err, "STANDARD ").empty(), c.standardBox) << run.err;
}

// The cases differ in single fields of the filter string. ancestor_none and inactive differ only
// in the first field, which turns the database failure from not processed to processed.
// handled_only differs in the fourth field. standard and reporter_terminate differ in the sixth
// field, giving a STANDARD line and an exit code of 1 respectively.
INSTANTIATE_TEST_SUITE_P(ByClassAndAncestor, Filters,
                         testing::Values(
                             // The filter names an ancestor of the raised class.
                             FilterCase{"ancestor_none", "1;EDatabaseError;;0;1;0;0", "database", 0, false, 0},
                             FilterCase{"other_class", "1;EDatabaseError;;0;1;0;0", "runtime", 1, false, 0},
                             FilterCase{"standard", "1;EDatabaseError;;0;1;1;0", "database", 0, true, 0},
                             FilterCase{"reporter_terminate", "1;runtime_error;;0;1;2;1", "runtime", 1, false, 1},
                             FilterCase{"std_ancestor", "1;exception;;0;0;0;0", "runtime", 0, false, 0},
                             FilterCase{"inactive", "0;EDatabaseError;;0;1;0;0", "database", 1, false, 0},
                             // Handled-only filters do not take unhandled exceptions.
                             FilterCase{"handled_only", "1;EDatabaseError;;1;1;0;0", "database", 1, false, 0}),
                         [](const auto &info) { return info.param.name; });

// The last argument is how many times the failure is raised. Ten in a minute meets
// CrashRateCount=10 and ends the program with code 1. Nine leave it running to its normal end.
TEST(InterceptionCrashRate, TenInAMinuteTerminatesNineDoNot) {
  OptionsFile options("CrashRateOperation=1\nCrashRateCount=10\nCrashRateMinutes=1\n");
  auto ten = runProgram({kProgram, "notify", "runtime", "10"}, guiEnvironment({{"CN_TEST_OPTIONS", options.path()}}));
  EXPECT_EQ(ten.exitCode, 1) << ten.err;
  EXPECT_EQ(linesStartingWith(ten.err, "PROCESSED global ").size(), 10u);
  EXPECT_EQ(ten.err.find("EXIT normally"), std::string::npos);

  auto nine = runProgram({kProgram, "notify", "runtime", "9"}, guiEnvironment({{"CN_TEST_OPTIONS", options.path()}}));
  EXPECT_EQ(nine.exitCode, 0) << nine.err;
  EXPECT_EQ(linesStartingWith(nine.err, "PROCESSED global ").size(), 9u);
  EXPECT_NE(nine.err.find("EXIT normally"), std::string::npos);
}

// Ends in a newline, so further options can be appended after it, as the unstartable case does.
const std::string kRestartAtFirstFailure = "CrashRateOperation=2\nCrashRateCount=1\nCrashRateMinutes=1\n";

// Each start of the program writes a line to the restart log; a stale log is removed first so its
// lines cannot be counted.
TEST(InterceptionRestart, StartsTheProgramAgainWithItsArgumentsInItsFolder) {
  auto log = temporaryPath("restart").concat(".log");
  std::filesystem::remove(log);
  OptionsFile options(kRestartAtFirstFailure);
  auto run = runProgram({kProgram, "notify", "runtime"},
                        guiEnvironment({{"CN_TEST_OPTIONS", options.path()}, {"CN_TEST_RESTART_LOG", log.string()}}));
  EXPECT_EQ(run.exitCode, 1) << run.err;

  // Two lines are expected, one from the failing start and one from the restarted one.
  std::vector<std::string> starts = startsRecorded(log, 2);
  ASSERT_EQ(starts.size(), 2u);
  // Each line holds a process id, a process group, and then the folder and arguments as the rest
  // of the line.
  std::istringstream first(starts[0]), second(starts[1]);
  long pid1, group1, pid2, group2;
  std::string rest1, rest2;
  first >> pid1 >> group1;
  second >> pid2 >> group2;
  std::getline(first, rest1);
  std::getline(second, rest2);
  EXPECT_NE(pid1, pid2);
  // A process whose group id equals its own id leads its group.
  EXPECT_EQ(group2, pid2) << "the new instance leads its own process group";
  EXPECT_EQ(rest1, rest2) << "same folder and arguments";
  std::filesystem::remove(log);
}

// Linux starts no process whose environment holds a string over 128 KiB;
// the report's variable must not stop the restart.
TEST(InterceptionRestart, AReportLargerThanAnEnvironmentStringStillRestarts) {
  auto log = temporaryPath("bigrestart").concat(".log");
  std::filesystem::remove(log);
  OptionsFile options(kRestartAtFirstFailure);
  auto run = runProgram({kProgram, "notify", "runtime"}, guiEnvironment({{"CN_TEST_OPTIONS", options.path()},
                                                                         {"CN_TEST_RESTART_LOG", log.string()},
                                                                         {"CN_TEST_CUSTOM_KB", "300"}}));
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_GT(run.out.size(), 300u * 1024) << "the report on standard output holds the custom data";
  EXPECT_EQ(startsRecorded(log, 2).size(), 2u) << run.err;
  std::filesystem::remove(log);
}

// programFile is passed in CN_TEST_PROGRAM_FILE. reason is the system's error text expected in
// both the warning and the log.
struct UnstartableCase {
  std::string programFile;  // what becomes of it right after the start
  std::string reason;
};

// The case is printed by its programFile.
void PrintTo(const UnstartableCase &c, std::ostream *out) { *out << c.programFile; }

class UnstartableRestart : public testing::TestWithParam<UnstartableCase> {};

// On a copy of the program, which loses its file or its execute bits once started.
TEST_P(UnstartableRestart, IsReportedOnStandardErrorAndInTheLogAndTheProgramEnds) {
  // copy_file fails when the target exists, so the folder is cleared first. The copy lets the run
  // remove or change its file without touching kProgram.
  const auto &c = GetParam();
  auto dir = temporaryPath("unstartable_" + c.programFile);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto program = dir / "crashnote_testprog";
  std::filesystem::copy_file(kProgram, program);
  auto log = dir / "test.cnl";
  // Were the restart to start after all, the new program would end at once
  // instead of failing and restarting in turn.
  auto starts = dir / "starts.log";
  // The log path ends the options text without a trailing newline.
  OptionsFile options(kRestartAtFirstFailure + "SaveToLog=1\nLogFileName=" + log.string());
  // HOME points at the case's folder as well, so anything written under the home folder stays in
  // it and is removed with it.
  auto run = runProgram({program, "notify", "runtime"}, guiEnvironment({{"CN_TEST_OPTIONS", options.path()},
                                                                        {"CN_TEST_PROGRAM_FILE", c.programFile},
                                                                        {"CN_TEST_RESTART_LOG", starts.string()},
                                                                        {"HOME", dir.string()}}));
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.err.find("EXIT normally"), std::string::npos) << run.err;

  // The first part of the restart failure, checked in both the warning and the log note.
  const std::string failure = "Cannot start " + program.string();
  auto warnings = linesStartingWith(run.err, "[WARNING] ");
  // Exactly one warning, so the restart is attempted and reported once.
  ASSERT_EQ(warnings.size(), 1u) << run.err;
  EXPECT_NE(warnings[0].find("Message: \"[Restart] " + failure), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(" again: " + c.reason + ".\""), std::string::npos) << warnings[0];

  const std::string text = fileText(log);
  EXPECT_EQ(countOf(text, "CrashNote 6.0.6"), 1) << text;
  // The log note ends with ".\r" because the log keeps \r\n line ends and linesStartingWith splits
  // at the \n.
  auto notes = linesStartingWith(text, "  2.10 ");
  ASSERT_EQ(notes.size(), 1u) << text;
  EXPECT_NE(notes[0].find(": " + failure), std::string::npos) << notes[0];
  EXPECT_NE(notes[0].find(" again: " + c.reason + ".\r"), std::string::npos) << notes[0];
  std::filesystem::remove_all(dir);
}

// Dashes are removed because gtest names accept only letters, digits and underscores:
// "not-executable" becomes "notexecutable".
INSTANTIATE_TEST_SUITE_P(ProgramFile, UnstartableRestart,
                         testing::Values(UnstartableCase{"removed", "No such file or directory"},
                                         UnstartableCase{"not-executable", "Permission denied"}),
                         [](const auto &info) {
                           std::string name = info.param.programFile;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// Item 2.7 of the report the program wrote on its console; empty when none.
std::string reportedBugId(const std::string &out) {
  std::smatch match;
  static const std::regex idLine("\n  2\\.7 ID *: ([0-9A-F]{4})\r");
  return std::regex_search(out, match, idLine) ? match[1].str() : std::string();
}

TEST(InterceptionBugId, FaultsInsideTheCLibraryAreToldApartAndKnownAgain) {
  // As on a machine without the C library's debug data, no call on the
  // failing thread has a source line; each run loads the library elsewhere.
  const LibraryWithoutDebugData libc(reinterpret_cast<const void *>(&::swab));
  ASSERT_FALSE(libc.folder().empty());
  // Runs the program with the C library routine named, checks for one access violation inside
  // libc.so.6 and no pthread_create.c source line, and returns the report's bug ID.
  auto faultInside = [&](const std::string &routine) {
    auto run = runProgram({kProgram, "libc", routine}, guiEnvironment({{"LD_LIBRARY_PATH", libc.folder()}}));
    EXPECT_EQ(run.exitCode, 1) << run.err;
    auto lines = linesStartingWith(run.err, "PROCESSED global ");
    EXPECT_EQ(lines.size(), 1u) << run.err;
    if (!lines.empty()) {
      EXPECT_NE(lines[0].find("class=EAccessViolation message=Access violation at address "), std::string::npos)
          << lines[0];
    }
    EXPECT_NE(run.out.find(" in module 'libc.so.6'."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("pthread_create.c"), std::string::npos) << "the C library's lines were found";
    return reportedBugId(run.out);
  };
  // Each routine is run twice. The IDs must differ between the two routines and match between runs
  // of the same routine.
  const std::string reading = faultInside("strlen");
  const std::string writing = faultInside("swab");
  ASSERT_FALSE(reading.empty());
  ASSERT_FALSE(writing.empty());
  EXPECT_NE(reading, writing);
  EXPECT_EQ(faultInside("strlen"), reading);
  EXPECT_EQ(faultInside("swab"), writing);
}

// When the silence of a window counts as a freeze is checked without waiting
// in freeze_count_test.cpp; here a real window stops for real, until it was
// reported or for half a minute at most.
TEST(InterceptionFreeze, AStoppedWindowIsReportedAndAnEndedEventLoopIsNoFreeze) {
  // The window is held for up to 30 with a FreezeTimeout of 2. Exactly one freeze must be
  // processed, on the main thread, and the program must still end with code 0.
  OptionsFile options("FreezeDetection=1\nFreezeTimeout=2\n");
  auto frozen = runProgram({kProgram, "freeze", "none", "30"}, guiEnvironment({{"CN_TEST_OPTIONS", options.path()}}));
  EXPECT_EQ(frozen.exitCode, 0) << frozen.err;
  auto lines = linesStartingWith(frozen.err, "PROCESSED global ");
  ASSERT_EQ(lines.size(), 1u) << frozen.err;
  EXPECT_NE(lines[0].find("class=EFrozenApplication message=The application seems to be frozen. thread=main"),
            std::string::npos)
      << lines[0];

  // After the event loop has ended nothing answers pings any more; that is no freeze.
  auto ending = runProgram({kProgram, "freeze", "none", "0"},
                           guiEnvironment({{"CN_TEST_OPTIONS", options.path()}, {"CN_TEST_SLOW_EXIT", "3"}}));
  // The second run, with an argument of 0 and CN_TEST_SLOW_EXIT set, must process nothing at all.
  EXPECT_EQ(ending.exitCode, 0) << ending.err;
  EXPECT_EQ(linesStartingWith(ending.err, "PROCESSED").size(), 0u) << ending.err;
}

// In normal mode the edit's text is shown as it is; in password mode it is shown as seven stars,
// one for each of its seven characters.
TEST(InterceptionScreen, ReportNamesTheFocusedControlAndTheDisplay) {
  struct EditCase {
    std::string mode;
    std::string shownText;
  };
  for (const EditCase &c : {EditCase{"normal", "hunter2"}, EditCase{"password", "*******"}}) {
    auto run = runProgram({kProgram, "notify", "runtime"}, guiEnvironment({{"CN_TEST_EDIT", c.mode}}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Active Controls:\r\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Form Text    : Test window\r\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Control Class: QLineEdit\r\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Control Text : " + c.shownText + "\r\n"), std::string::npos) << c.mode << run.out;
    // The plain text must be absent from the output exactly in password mode.
    EXPECT_EQ(c.mode == "password", run.out.find("hunter2") == std::string::npos) << run.out;
    // The display mode line must be followed, somewhere later, by a value ending in " bit".
    auto display = run.out.find("  5.8 Display Mode");
    ASSERT_NE(display, std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" bit\r\n", display), std::string::npos) << run.out;
  }
}

// Freeze detection with a timeout of 2, as in the freeze test, here also with an edit control
// open.
TEST(InterceptionScreen, AFrozenWindowIsReadOnlyWhileItsThreadIsHeld) {
  OptionsFile options("FreezeDetection=1\nFreezeTimeout=2\n");
  // Sleeping, the GUI thread stops for the reporter, which reads its window.
  auto held = runProgram({kProgram, "freeze", "none", "30"},
                         guiEnvironment({{"CN_TEST_OPTIONS", options.path()}, {"CN_TEST_EDIT", "normal"}}));
  EXPECT_EQ(linesStartingWith(held.err, "PROCESSED global ").size(), 1u) << held.err;
  EXPECT_NE(held.out.find("Form Text    : Test window\r\n"), std::string::npos) << held.out;
  EXPECT_NE(held.out.find("Control Text : hunter2\r\n"), std::string::npos) << held.out;

  // Busy with its widgets and not stoppable, it must not be read under its feet.
  auto busy = runProgram({kProgram, "busy", "none", "30"},
                         guiEnvironment({{"CN_TEST_OPTIONS", options.path()}, {"CN_TEST_EDIT", "normal"}}));
  // The busy window is still reported as frozen, once.
  EXPECT_EQ(busy.exitCode, 0) << busy.err;
  auto lines = linesStartingWith(busy.err, "PROCESSED global ");
  ASSERT_EQ(lines.size(), 1u) << busy.err;
  EXPECT_NE(lines[0].find("class=EFrozenApplication "), std::string::npos) << lines[0];
  // The controls section is printed, but no text of the busy window, its title or its edit
  // appears.
  EXPECT_NE(busy.out.find("Active Controls:\r\n"), std::string::npos) << busy.out;
  EXPECT_EQ(busy.out.find("Busy "), std::string::npos) << busy.out;
  EXPECT_EQ(busy.out.find("Test window"), std::string::npos) << busy.out;
  EXPECT_EQ(busy.out.find("hunter2"), std::string::npos) << busy.out;
  EXPECT_EQ(busy.out.find("Control Class: QLineEdit"), std::string::npos) << busy.out;
}

TEST(InterceptionScreen, AWorkerThreadsFailureAsksTheGuiThread) {
  // The GUI thread waits for the worker here, so the section stays empty
  // but present, and the program is not held up.
  auto run = runProgram({kProgram, "thread", "runtime"}, guiEnvironment({{"CN_TEST_EDIT", "normal"}}));
  // The worker's failure must neither hold up the program nor print the edit's text.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Active Controls:\r\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("hunter2"), std::string::npos) << run.out;
}

// Leak catching is on in the block of kProgramCatchingLeaks only.
std::map<std::string, std::string> memoryEnvironment() {
  // The leak is on purpose; a sanitizer's own leak check would fail the run.
  return guiEnvironment({{"ASAN_OPTIONS", "detect_leaks=0"}});
}

// fault is the program's argument. stackLine is a piece of text that the report's call stack must
// contain.
struct MemoryFaultCase {
  std::string fault;
  std::string className;
  std::string message;
  std::string stackLine;
};

void PrintTo(const MemoryFaultCase &c, std::ostream *out) { *out << c.fault; }

class MemoryFaults : public testing::TestWithParam<MemoryFaultCase> {};

// Each fault must be processed once on the main thread, and the program must still end normally.
TEST_P(MemoryFaults, AreReportedWithTheCallsThatMadeThem) {
  const auto &c = GetParam();
  auto run = runProgram({kProgramCatchingLeaks, "memory", c.fault}, memoryEnvironment());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  auto lines = linesStartingWith(run.err, "PROCESSED global ");
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("class=" + c.className + " message=" + c.message + " thread=main"), std::string::npos)
      << lines[0];
  EXPECT_NE(run.out.find(c.stackLine), std::string::npos) << run.out;
  // The routine that made the fault is named in the call stack.
  EXPECT_NE(run.out.find("|memoryFault "), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("EXIT normally"), std::string::npos) << run.err;
}

// 120 is three 40-byte blocks; each case is named after its fault.
INSTANTIATE_TEST_SUITE_P(
    LeakCatching, MemoryFaults,
    testing::Values(
        // Reported when the program ends: three blocks of 40 bytes from one place.
        MemoryFaultCase{"leak", "EMemoryLeak", "Memory Leak: Total size=120 - Count=3",
                        "|+Memory Leak: Type=Data; Total size=120; Count=3"},
        // Reported when detected; the second free is not carried out.
        MemoryFaultCase{"multifree", "EMultiFree", "Multi Free memory leak.", "|*Exception Thread: ID="},
        MemoryFaultCase{"overrun", "EMemoryOverrun", "Memory Overrun leak.", "|*Exception Thread: ID="}),
    [](const auto &info) { return info.param.fault; });

// With the crash-rate rule at its tightest, a memory fault while the program
// runs restarts it; the leak summaries of a normal end leave that end alone.
TEST(LeakCatching, LeakSummariesAtANormalEndNeverCountTowardTheCrashRate) {
  // starts is how many program starts the restart log must show: 1 means no restart, 2 means one
  // restart.
  struct RateCase {
    std::string fault;
    int exitCode;
    std::size_t starts;
  };
  OptionsFile options(kRestartAtFirstFailure);
  // The leak found at a normal end exits 0 with no restart, while a second free, found while the
  // program runs, ends it with 1 and restarts it once.
  for (const RateCase &c : {RateCase{"leak", 0, 1}, RateCase{"multifree", 1, 2}}) {
    auto starts = temporaryPath("leakrate_" + c.fault).concat(".log");
    std::filesystem::remove(starts);
    auto environment = memoryEnvironment();
    environment["CN_TEST_OPTIONS"] = options.path();
    environment["CN_TEST_RESTART_LOG"] = starts.string();
    auto run = runProgram({kProgramCatchingLeaks, "memory", c.fault}, environment);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.fault << run.err;
    EXPECT_EQ(linesStartingWith(run.err, "PROCESSED global ").size(), 1u) << c.fault << run.err;
    EXPECT_EQ(startsRecorded(starts, c.starts).size(), c.starts) << c.fault;
    std::filesystem::remove(starts);
  }
}

// The huge request must end in exactly one BAD_ALLOC line and a normal end of the program.
TEST(LeakCatching, AnImpossibleSizeIsRefusedWithBadAlloc) {
  auto run = runProgram({kProgramCatchingLeaks, "memory", "huge"}, memoryEnvironment());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(linesStartingWith(run.err, "BAD_ALLOC").size(), 1u) << run.err;
}

// The same leak in kProgram, which has no leak catching, gives no PROCESSED line and no report.
TEST(LeakCatching, ProgramWithoutItReportsNothing) {
  auto run = runProgram({kProgram, "memory", "leak"}, memoryEnvironment());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(linesStartingWith(run.err, "PROCESSED").size(), 0u) << run.err;
  EXPECT_EQ(countOf(run.out, kIntro), 0) << run.out;
}

// Leak catching is on, but only the runtime failure is processed, so the allocations of a normal
// run leave no leak report.
TEST(LeakCatching, AProgramFreeingWhatItAllocatesHasNoLeaks) {
  auto run = runProgram({kProgramCatchingLeaks, "notify", "runtime"}, memoryEnvironment());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  auto lines = linesStartingWith(run.err, "PROCESSED global ");
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("class=runtime_error "), std::string::npos) << lines[0];
}

// missingBlockMessage builds the expected text from the program's file name. The line must end
// right after it, and nothing may be processed.
TEST(Activation, ProgramWithoutBlockStopsNamingItsFile) {
  auto run = runProgram({kProgramWithoutBlock, "notify", "runtime"}, guiEnvironment());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("STOPPED " + missingBlockMessage("crashnote_testprog_noblock") + "\n"), std::string::npos)
      << run.err;
  EXPECT_EQ(linesStartingWith(run.err, "PROCESSED").size(), 0u);
}

}  // namespace
