// Runs the test program with whatever may lie where its log goes: the
// reporter still reports, keeps to its own files and never reads a log whole.

#include "tests/crashreport/support/run_program.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using crashnote::test::countOf;
using crashnote::test::runProgram;

namespace fs = std::filesystem;

namespace {

const std::string kProgram = CRASHNOTE_TESTPROG;
const std::string kIntro = "An error has occurred during program execution.";
const std::string kCountTwo = "  2.8 Count         : 2\r\n";

std::string fileText(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

// What lies at a path, following nothing: its kind, a link's target and what
// it leads to, a file's bytes, a folder's names.
std::string snapshot(const fs::path &path) {
  const fs::file_status status = fs::symlink_status(path);
  if (fs::is_symlink(status)) {
    const fs::path target = fs::read_symlink(path);
    return "link to " + target.string() + ": " + snapshot(target);
  }
  if (fs::is_regular_file(status))
    return "file " + std::to_string(static_cast<int>(status.permissions())) + ": " + fileText(path);
  if (fs::is_directory(status)) {
    std::string names = "folder:";
    for (const auto &entry : fs::directory_iterator(path)) names += " " + entry.path().filename().string();
    return names;
  }
  return "kind " + std::to_string(static_cast<int>(status.type()));
}

struct LogRun {
  fs::path dir, place, home, fallback, options;

  explicit LogRun(const std::string &name)
      : dir(fs::temp_directory_path() / ("crashnote_badlog_" + name + "_" + std::to_string(::getpid()))),
        place(dir / "test.cnl"),
        home(dir / "home"),
        fallback(home / "CrashNote" / "crashnote_testprog" / "test.cnl"),
        options(dir / "test.options") {
    fs::remove_all(dir);
    fs::create_directories(home);
  }
  ~LogRun() { fs::remove_all(dir); }

  // One report of the same error each time, into the log at `log`.
  crashnote::test::ProgramRun run(const fs::path &log, std::map<std::string, std::string> environment = {}) const {
    // Repeats counted and the log deleted when the program's version changed.
    writeFile(options, "SaveToLog=1\nCrashRateOperation=0\nReportFlags=0x35\nLogFileName=" + log.string() + "\n");
    environment.insert(
        {{"QT_QPA_PLATFORM", "offscreen"}, {"CN_TEST_OPTIONS", options.string()}, {"HOME", home.string()}});
    return runProgram({kProgram, "notify", "known"}, environment, 180);
  }
};

struct ForeignPlace {
  std::string name;
  std::function<void(const LogRun &)> make;
};

void PrintTo(const ForeignPlace &c, std::ostream *out) { *out << c.name; }

class ForeignLogPlace : public testing::TestWithParam<ForeignPlace> {};

}  // namespace

// The report goes to the fallback in the user's folder; what lay at the
// place, and whatever a link there leads to, stays as it was.
TEST_P(ForeignLogPlace, IsLeftAsItWasAndTheReportGoesToTheFallback) {
  const LogRun log(GetParam().name);
  GetParam().make(log);
  const std::string before = snapshot(log.place);

  const auto run = log.run(log.place);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(countOf(run.out, kIntro), 1);
  EXPECT_EQ(run.err.find("[WARNING]"), std::string::npos) << run.err;
  EXPECT_EQ(snapshot(log.place), before);
  EXPECT_EQ(countOf(fileText(log.fallback), "CrashNote 6.0.6"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    LogBadInput, ForeignLogPlace,
    testing::Values(ForeignPlace{"garbage",
                                 [](const LogRun &log) {
                                   std::mt19937 random(7);
                                   std::string bytes(64 * 1024, '\0');
                                   for (char &c : bytes) c = char(random());
                                   writeFile(log.place, bytes + "\r\n\r\n\r\n\r\n-\r\n|\r\n\r\n\r\n");
                                 }},
                    // The linked log holds this very error: followed, its count would rise.
                    ForeignPlace{"link_to_a_log_elsewhere",
                                 [](const LogRun &log) {
                                   log.run(log.dir / "elsewhere.cnl");
                                   fs::create_symlink(log.dir / "elsewhere.cnl", log.place);
                                 }},
                    ForeignPlace{"link_to_a_folder",
                                 [](const LogRun &log) {
                                   fs::create_directories(log.dir / "folder");
                                   writeFile(log.dir / "folder" / "kept.txt", "kept");
                                   fs::create_directory_symlink(log.dir / "folder", log.place);
                                 }},
                    ForeignPlace{"dangling_link",
                                 [](const LogRun &log) { fs::create_symlink(log.dir / "nowhere.cnl", log.place); }},
                    ForeignPlace{"read_only_log",
                                 [](const LogRun &log) {
                                   log.run(log.place);
                                   fs::permissions(log.place, fs::perms::owner_read | fs::perms::group_read);
                                 }},
                    ForeignPlace{"pipe", [](const LogRun &log) { ASSERT_EQ(::mkfifo(log.place.c_str(), 0644), 0); }}),
    [](const testing::TestParamInfo<ForeignPlace> &info) { return info.param.name; });

// A log cut in the middle of its last report still counts that report.
TEST(LogBadInput, TruncatedLogKeepsItsLastReport) {
  const LogRun log("truncated");
  log.run(log.place);
  const std::string whole = fileText(log.place);
  const std::size_t lastRow = whole.rfind("-\r\n|");
  ASSERT_NE(lastRow, std::string::npos) << whole;
  writeFile(log.place, whole.substr(0, lastRow + 10));

  const auto run = log.run(log.place);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string text = fileText(log.place);
  EXPECT_EQ(countOf(text, "CrashNote 6.0.6"), 1) << text;
  EXPECT_NE(text.find(kCountTwo), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(log.fallback));
}

// Hundreds of megabytes without a report between two reports: the repeat is
// still found and counted, the reporter needs far less memory than the file's
// size, and the piece that is no report goes as any other such piece.
TEST(LogBadInput, HugeLogIsReadInPieces) {
  const LogRun log("huge");
  // Under AddressSanitizer freed memory is held back; the reads of a streamed
  // file would look as if they were all kept.
  const char *sanitizer = std::getenv("ASAN_OPTIONS");
  const std::map<std::string, std::string> environment = {
      {"ASAN_OPTIONS", std::string(sanitizer ? sanitizer : "") + ":quarantine_size_mb=8"}};
  const long ordinaryKilobytes = log.run(log.place, environment).maxResidentKilobytes;
  const std::string report = fileText(log.place);
  {
    std::ofstream out(log.place, std::ios::binary | std::ios::app);
    out << "\r\n-\r\n|";
  }
  constexpr std::uintmax_t hole = 400ull * 1024 * 1024;
  fs::resize_file(log.place, fs::file_size(log.place) + hole);
  {
    std::ofstream out(log.place, std::ios::binary | std::ios::app);
    out << "\r\n\r\n\r\n\r\n" << report;
  }

  const auto run = log.run(log.place, environment);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[WARNING]"), std::string::npos) << run.err;
  EXPECT_LT(run.maxResidentKilobytes - ordinaryKilobytes, long(hole / 1024 / 2));
  const std::string text = fileText(log.place);
  EXPECT_EQ(countOf(text, "CrashNote 6.0.6"), 2);
  EXPECT_EQ(countOf(text, kCountTwo), 1) << "the older of the two";
  EXPECT_LT(text.size(), 2 * report.size() + 16);
}

// A $HOME that is a file: neither the log's place nor its fallback can be
// made; the report is still shown, the failure to keep it is a warning, and
// the file stays as it was.
TEST(LogBadInput, HomeThatIsAFileGivesAWarningAndTheReportIsShown) {
  const LogRun log("home_file");
  fs::remove_all(log.home);
  writeFile(log.home, "not a folder");
  writeFile(log.options, "SaveToLog=1\nCrashRateOperation=0\nReportFlags=0x35\n");
  const auto run = runProgram(
      {kProgram, "notify", "known"},
      {{"QT_QPA_PLATFORM", "offscreen"}, {"CN_TEST_OPTIONS", log.options.string()}, {"HOME", log.home.string()}});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(countOf(run.out, kIntro), 1);
  EXPECT_NE(run.err.find("Code: eeLogError"), std::string::npos) << run.err;
  EXPECT_EQ(fileText(log.home), "not a folder");
}
