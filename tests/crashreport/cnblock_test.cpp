// The build tool: the block it wrote into the test program carries the
// options file and the program's routines, classes and lines.

#include "src/crashreport/config/config_block.h"
#include "src/crashreport/config/debug_data.h"
#include "src/crashreport/config/elf_section.h"
#include "src/crashreport/config/program_block.h"
#include "tests/crashreport/support/run_program.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace crashnote;

namespace {

// The four paths come from build-time definitions: the test program with its block, the same
// program built without one, the block tool, and the source file whose routine lines are checked.
const std::string kProgram = CRASHNOTE_TESTPROG;
const std::string kProgramWithoutBlock = CRASHNOTE_TESTPROG_NOBLOCK;
const std::string kTool = CNBLOCK_TOOL;
const std::string kFailuresSource = CRASHNOTE_FAILURES_SOURCE;

// Returns the 1-based number of the first line in file that contains text. It returns 0 when no
// line does or the file cannot be opened, so a missing match makes the firstLine check fail
// instead of passing.
std::uint32_t lineOf(const std::string &file, const std::string &text) {
  std::ifstream in(file);
  std::string line;
  for (std::uint32_t number = 1; std::getline(in, line); ++number)
    if (line.find(text) != std::string::npos) return number;
  return 0;
}

// Linear search that needs the routine name and the class name to match together, so an empty
// className finds only routines outside any class. The pointer points into d, so d must outlive
// it.
const DebugRoutine *routineNamed(const DebugData &d, const std::string &name, const std::string &className) {
  for (const auto &r : d.routines)
    if (r.name == name && r.className == className) return &r;
  return nullptr;
}

TEST(BuildTool, WritesOptionsAndDebugDataIntoTheProgram) {
  auto result = readModuleBlock(kProgram);
  ASSERT_EQ(result.status, BlockStatus::Ok);
  const ConfigBlock &block = *result.block;
  EXPECT_EQ(block.version, 6006);
  EXPECT_FALSE(block.options.saveToLog) << "from testprog.options";
  EXPECT_EQ(block.options.crashRateOperation, 0);
  // Converts the clock to days since the epoch plus a fixed day offset, so it can be compared with
  // compilationDate. The 30-day margin lets any build from roughly the last month pass.
  double nowDays =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 86400 + 25569;
  EXPECT_NEAR(block.compilationDate, nowDays, 30.0);

  DebugData debug = DebugData::decode(block.debugData);
  const DebugRoutine *known = routineNamed(debug, "knownRoutine", "");
  ASSERT_NE(known, nullptr);
  // unit is an index into debug.units, and at() throws if the index is out of range.
  EXPECT_EQ(debug.units.at(known->unit), "failures.cpp");
  EXPECT_EQ(known->firstLine, lineOf(kFailuresSource, "void knownRoutine()"));
  // Looks up the address halfway through knownRoutine. The result must resolve to that routine, at
  // or after its first line.
  auto position = debug.find(known->start + (known->end - known->start) / 2);
  ASSERT_TRUE(position);
  EXPECT_EQ(position->routine, "knownRoutine");
  EXPECT_GE(position->line, known->firstLine);
  EXPECT_EQ(position->lineOffset, position->line - known->firstLine);

  // A method defined outside its class keeps the class name.
  EXPECT_NE(routineNamed(debug, "notify", "TestApplication"), nullptr);
}

TEST(BuildTool, ProgramBuiltWithoutBlockHasNone) {
  EXPECT_EQ(readModuleBlock(kProgramWithoutBlock).status, BlockStatus::NoBlock);
}

TEST(BuildTool, TrailerFormAndRewritingReplaceTheEarlierBlock) {
  // The folder name carries the process id, so parallel runs do not share files.
  auto dir = std::filesystem::temp_directory_path() / ("cnblock_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto program = dir / "program";
  std::filesystem::copy_file(kProgramWithoutBlock, program);
  auto options = dir / "options";
  std::ofstream(options) << "DialogKind=1\n";

  // Each form is written twice onto the same copy. The later read must succeed and show dialogKind
  // 1, so a second write has to replace the first block and not leave the file unreadable.
  for (std::string form : {"trailer", "section"}) {
    for (int round = 0; round < 2; ++round) {
      auto run =
          test::runProgram({kTool, "--options", options.string(), "--form", form, "--no-debug-data", program.string()});
      ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    auto result = readModuleBlock(program.string());
    ASSERT_EQ(result.status, BlockStatus::Ok) << form;
    EXPECT_EQ(result.block->options.dialogKind, 1);
  }
  std::filesystem::remove_all(dir);
}

TEST(BuildTool, RefusesABadOptionsFileNamingTheLine) {
  auto options = std::filesystem::temp_directory_path() / ("cnblock_bad_" + std::to_string(::getpid()));
  std::ofstream(options) << "DialogKind=2\nDialgKind=3\n";
  auto run = test::runProgram({kTool, "--options", options.string(), "/nonexistent"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("line 2: unknown option \"DialgKind\""), std::string::npos) << run.err;
  std::filesystem::remove(options);
}

}  // namespace
