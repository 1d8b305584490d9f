// Fatal signals at the worst places for a reporter, each in a real process
// of the test program checked from outside: the report must reach the log
// and the program must end (or go on) as the options say, never hang.

#include "tests/crashreport/support/run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

using crashnote::test::countOf;
using crashnote::test::ProgramRun;
using crashnote::test::runProgram;

namespace {

const std::string kProgram = CRASHNOTE_TESTPROG;
constexpr bool kReplacesMalloc = CRASHNOTE_REPLACES_MALLOC;
// Far beyond any bound of the reporter: reaching it means a hang.
constexpr int kOuterTimeout = 120;

struct Folder {
  std::filesystem::path path;
  explicit Folder(const std::string &name)
      : path(std::filesystem::temp_directory_path() / ("crashnote_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

std::string fileText(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct FaultRun {
  ProgramRun run;
  std::string log;
};

// The event before the dialog (CN_TEST_AT_SHOWING) comes only with a dialog.
FaultRun runFault(const std::string &where, const std::string &failure, std::map<std::string, std::string> extra = {}) {
  Folder folder("fatal_" + where + "_" + failure);
  const auto log = folder.path / "report.cnl";
  const auto options = folder.path / "test.options";
  std::ofstream(options) << "SaveToLog=1\nCrashRateOperation=0\nDialogKind="
                         << (extra.count("CN_TEST_AT_SHOWING") ? 1 : 0) << "\nLogFileName=" << log.string() << "\n";
  extra["QT_QPA_PLATFORM"] = "offscreen";
  extra["CN_TEST_OPTIONS"] = options.string();
  extra["CN_TEST_FAULTING_LIBRARY"] = CRASHNOTE_FAULTING_LIBRARY;
  extra["HOME"] = folder.path.string();
  FaultRun result{runProgram({kProgram, where, failure}, extra, kOuterTimeout), {}};
  result.log = fileText(log);
  return result;
}

struct HardFaultCase {
  std::string name;
  std::string where;
  std::string failure;
  bool needsOwnAllocator;  // the sanitizers' allocator does not fail this way
  std::map<std::string, std::string> environment;
  std::string errorNote;  // expected on standard error besides the summary
};

void PrintTo(const HardFaultCase &c, std::ostream *out) { *out << c.name; }

class HardFault : public testing::TestWithParam<HardFaultCase> {};

TEST_P(HardFault, EndsInALoggedReportAndTheProgramEnds) {
  const HardFaultCase &c = GetParam();
  if (c.needsOwnAllocator && !kReplacesMalloc) GTEST_SKIP() << "the sanitizer's allocator owns the heap";
  const FaultRun fault = runFault(c.where, c.failure, c.environment);
  EXPECT_EQ(fault.run.exitCode, 1) << "signal " << fault.run.signal << "\n" << fault.run.err;
  EXPECT_EQ(countOf(fault.log, "CrashNote 6.0.6"), 1) << fault.run.err;
  EXPECT_NE(fault.log.find("EAccessViolation"), std::string::npos);
  EXPECT_NE(fault.run.err.find("[REPORT] - Class: EAccessViolation"), std::string::npos) << fault.run.err;
  if (!c.errorNote.empty()) {
    EXPECT_NE(fault.run.err.find(c.errorNote), std::string::npos) << fault.run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorstPlaces, HardFault,
    testing::Values(
        HardFaultCase{"inside_free", "main", "free-corrupt", true, {}, ""},
        HardFaultCase{"holding_the_allocator_lock", "main", "allocator-lock", true, {}, ""},
        HardFaultCase{"inside_the_loader", "main", "loader", false, {}, ""},
        HardFaultCase{"while_another_thread_holds_the_allocator_lock", "locked", "segv", true, {}, ""},
        // The GUI thread waits for the failing worker for good, and the
        // processing stalls after the log: the watchdog ends the program.
        HardFaultCase{"stalled_with_the_gui_thread_busy",
                      "thread",
                      "segv",
                      false,
                      {{"CN_TEST_AT_SHOWING", "hang"}, {"CN_TEST_WATCHDOG", "3"}},
                      "made no progress for 3 s; the program ends."},
        // The reporter's own work faults while it reports a fatal signal.
        HardFaultCase{
            "fault_in_the_processing_of_a_fault", "thread", "segv", false, {{"CN_TEST_AT_SHOWING", "fault"}}, ""}),
    [](const testing::TestParamInfo<HardFaultCase> &info) { return info.param.name; });

// A fault while a survivable exception is processed is the reporter's
// failure: the program goes on as it would have.
TEST(ReporterFault, NeverEndsAProgramThatWasGoingOn) {
  const FaultRun fault = runFault("notify", "runtime", {{"CN_TEST_AT_SHOWING", "fault"}});
  EXPECT_EQ(fault.run.exitCode, 0) << fault.run.err;
  EXPECT_NE(fault.run.err.find("EXIT normally"), std::string::npos) << fault.run.err;
  EXPECT_EQ(countOf(fault.log, "CrashNote 6.0.6"), 1) << fault.run.err;
}

}  // namespace
