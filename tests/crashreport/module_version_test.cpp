// The versions a report names, from the version notes the build wrote into
// the test program and the test library: items 1.3 and 2.4, the modules
// table, the version variables and the deletion of a log of another version.

#include "tests/crashreport/support/run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <sstream>

using crashnote::test::countOf;
using crashnote::test::runProgram;

namespace {

const std::string kProgram = CRASHNOTE_TESTPROG;
const std::string kNextProgram = CRASHNOTE_TESTPROG_NEXT;
const std::string kVersion = CRASHNOTE_TESTPROG_VERSION;
const std::string kNextVersion = CRASHNOTE_TESTPROG_NEXT_VERSION;
const std::string kLibraryVersion = CRASHNOTE_TESTLIB_VERSION;

std::string readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own for one test, with the options file the program reads.
class VersionFolder : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/crashnote_version_XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::map<std::string, std::string> environment(const std::string &options) {
    std::ofstream(dir / "test.options") << "CrashRateOperation=0\n" << options;
    return {
        {"QT_QPA_PLATFORM", "offscreen"}, {"CN_TEST_OPTIONS", (dir / "test.options").string()}, {"HOME", dir.string()}};
  }

  std::filesystem::path dir;
};

// The value of a report item ("1.3") on the report's line for it.
std::string item(const std::string &report, const std::string &number) {
  const std::regex line("\r\n  " + std::regex_replace(number, std::regex("\\."), "\\.") + " [^:\r\n]*: ([^\r\n]*)\r\n");
  std::smatch match;
  return std::regex_search(report, match, line) ? match[1].str() : "<no item " + number + ">";
}

TEST_F(VersionFolder, ReportAndVariablesNameTheVersionsOfProgramAndRaisingModule) {
  struct Case {
    std::string where;
    std::string failure;
    std::string exceptModuleVersion;
  };
  for (const Case &c : {Case{"notify", "runtime", kVersion}, Case{"library", "notify", kLibraryVersion}}) {
    SCOPED_TRACE(c.where);
    // The log's name tells the variables' values.
    auto run = runProgram(
        {kProgram, c.where, c.failure},
        environment("SaveToLog=1\nLogFileName=" + (dir / "%_MainModuleVer%_%_ExceptModuleVer%.cnl").string() + "\n"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(item(run.out, "1.3"), kVersion) << run.out;
    EXPECT_EQ(item(run.out, "2.4"), c.exceptModuleVersion) << run.out;
    const auto log = dir / (kVersion + "_" + c.exceptModuleVersion + ".cnl");
    EXPECT_EQ(countOf(readFile(log), "CrashNote 6.0.6"), 1) << log;
    std::filesystem::remove(log);
  }
}

// A repeat in a later run is found in the log named after the version: the
// variables are set before the log is searched.
TEST_F(VersionFolder, RepeatIsCountedInTheLogTheVariablesName) {
  const auto options =
      environment("SaveToLog=1\nReportFlags=0x31\nLogFileName=" + (dir / "v%_MainModuleVer%.cnl").string() + "\n");
  for (int run = 0; run < 2; ++run) EXPECT_EQ(runProgram({kProgram, "notify", "known"}, options).exitCode, 0);
  const std::string text = readFile(dir / ("v" + kVersion + ".cnl"));
  EXPECT_EQ(countOf(text, "CrashNote 6.0.6"), 1) << text;
  EXPECT_EQ(item(text, "2.8"), "2") << text;
}

// The cells of the modules table's row whose name starts with namePrefix:
// [1] Handle, [2] Name, [3] Description, [4] Version; empty when none.
std::vector<std::string> moduleRow(const std::string &report, const std::string &namePrefix) {
  const auto table = report.find("Modules Information:");
  if (table == std::string::npos) return {};
  std::istringstream lines(report.substr(table));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '|');)
      cells.push_back(cell.substr(0, cell.find_last_not_of(' ') + 1));
    if (cells.size() > 4 && cells[2].rfind(namePrefix, 0) == 0) return cells;
  }
  return {};
}

TEST_F(VersionFolder, ModulesTableTakesTheNoteAndFallsBackToTheFileName) {
  auto run = runProgram({kProgram, "notify", "runtime"}, environment("SaveToLog=0\n"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto program = moduleRow(run.out, std::filesystem::path(kProgram).filename().string());
  ASSERT_FALSE(program.empty()) << run.out;
  EXPECT_EQ(program[4], kVersion);
  const auto library = moduleRow(run.out, "libcrashnote_testlib.so");
  ASSERT_FALSE(library.empty()) << run.out;
  EXPECT_EQ(library[4], kLibraryVersion);
  // Qt carries no note: its version comes from "libQt6Core.so.<version>".
  const auto qt = moduleRow(run.out, "libQt6Core.so.");
  ASSERT_FALSE(qt.empty()) << run.out;
  EXPECT_EQ(qt[4], qt[2].substr(std::string("libQt6Core.so.").size()));
  EXPECT_FALSE(qt[4].empty());
}

TEST_F(VersionFolder, ALogOfAnotherVersionIsDeletedOnlyWhenTheOptionAsks) {
  struct Step {
    std::string program;
    std::string reportFlags;
    int entriesAfter;
    std::string lastVersion;
  };
  const Step steps[] = {
      {kProgram, "0x34", 1, kVersion},         {kProgram, "0x34", 2, kVersion}, {kNextProgram, "0x30", 3, kNextVersion},
      {kNextProgram, "0x34", 4, kNextVersion}, {kProgram, "0x34", 1, kVersion},
  };
  const auto log = dir / "versions.cnl";
  for (const Step &s : steps) {
    auto run = runProgram({s.program, "notify", "runtime"}, environment("SaveToLog=1\nReportFlags=" + s.reportFlags +
                                                                        "\nLogFileName=" + log.string() + "\n"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string text = readFile(log);
    EXPECT_EQ(countOf(text, "CrashNote 6.0.6"), s.entriesAfter) << s.program << ' ' << s.reportFlags << text;
    EXPECT_EQ(item(text.substr(text.rfind("CrashNote 6.0.6")), "1.3"), s.lastVersion);
  }
}

}  // namespace
