// What the reporter leaves on the machine, seen from outside as another
// local user would: the modes of its folder and files, its shared memory
// after every way out of the program, and what a process it starts gets.

#include "tests/crashreport/support/run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using crashnote::test::linesStartingWith;
using crashnote::test::runProgram;

namespace {

const std::string kProgram = CRASHNOTE_TESTPROG;

// A home folder as Debian makes them (0755) and a umask of 022, for one test.
class OtherUsersView : public testing::Test {
 protected:
  OtherUsersView() {
    char pattern[] = "/tmp/crashnote_privacy_XXXXXX";
    home_ = ::mkdtemp(pattern);
    std::filesystem::permissions(home_, std::filesystem::perms(0755));
    previousMask_ = ::umask(022);
  }
  ~OtherUsersView() override {
    ::umask(previousMask_);
    std::filesystem::remove_all(home_);
  }

  std::string file(const std::string &name, const std::string &text) const {
    const std::string path = (home_ / name).string();
    std::ofstream(path) << text;
    return path;
  }

  std::map<std::string, std::string> environment(const std::string &options) const {
    return {{"QT_QPA_PLATFORM", "offscreen"},
            {"HOME", home_.string()},
            {"CN_TEST_SHOW_AREA", "1"},
            {"CN_TEST_OPTIONS", file("test.options", options)}};
  }

  std::filesystem::path home_;

 private:
  mode_t previousMask_ = 0;
};

unsigned modeOf(const std::filesystem::path &path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The area the program said it had published while it ran.
std::string publishedArea(const std::string &err) {
  const auto lines = linesStartingWith(err, "AREA ");
  if (lines.size() != 1 || !lines[0].ends_with(" present")) return {};
  return lines[0].substr(5, lines[0].size() - 5 - std::string(" present").size());
}

struct WayOut {
  const char *name;
  std::string where, failure;
};

TEST_F(OtherUsersView, NoSharedMemoryOutlivesTheProgramAndTheReportIsTheUsersAlone) {
  for (const WayOut &way :
       {WayOut{"a normal exit after a handled failure", "notify", "runtime"},
        WayOut{"a fatal signal", "notify", "segv"}, WayOut{"a last-chance failure", "main", "runtime"},
        WayOut{"a termination signal", "notify", "sigterm"}}) {
    SCOPED_TRACE(way.name);
    std::filesystem::remove_all(home_ / "CrashNote");
    const auto run = runProgram({kProgram, way.where, way.failure}, environment("CrashRateOperation=0\n"));
    const std::string area = publishedArea(run.err);
    ASSERT_FALSE(area.empty()) << run.err;
    EXPECT_FALSE(std::filesystem::exists(area)) << area;
    if (way.failure == "sigterm") continue;  // no report: the signal is no failure
    EXPECT_EQ(modeOf(home_ / "CrashNote"), 0700u);
    EXPECT_EQ(modeOf(home_ / "CrashNote" / "crashnote_testprog.cnl"), 0600u) << run.err;
  }
}

// The restarted program gets neither the report nor a password of the options.
TEST_F(OtherUsersView, AStartedProcessGetsNoReportAndNoPassword) {
  const std::string log = (home_ / "restart.log").string();
  auto env = environment(
      "CrashRateOperation=2\nCrashRateCount=1\nCrashRateMinutes=1\nSaveToLog=0\n"
      "SmtpPassword=%CN_TEST_SECRET%\nZipPassword=zip-secreto\n");
  env["CN_TEST_RESTART_LOG"] = log;
  env["CN_TEST_SECRET"] = "smtp-secreto";
  env["CN_TEST_SAME_AS_ZIP"] = "zip-secreto";
  const auto run = runProgram({kProgram, "notify", "runtime"}, env);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  std::set<std::string> names;
  for (int i = 0; i < 100 && names.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream in(log + ".env");
    for (std::string name; std::getline(in, name);) names.insert(name);
  }
  ASSERT_TRUE(names.contains("CN_TEST_RESTART_LOG")) << "the restarted program wrote its environment";
  EXPECT_FALSE(names.contains("_BugReport"));
  EXPECT_FALSE(names.contains("CN_TEST_SECRET"));
  EXPECT_FALSE(names.contains("CN_TEST_SAME_AS_ZIP"));
}

}  // namespace
