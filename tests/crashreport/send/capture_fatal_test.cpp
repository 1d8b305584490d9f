// The screenshot of a program whose GUI thread stopped in a fatal signal:
// taken by the capture process beside the program, from what the X server
// knows of the program's windows.

#include "src/crashreport/send/screenshot/capture_process.h"
#include "tests/crashreport/send/capture_display.h"
#include "tests/crashreport/support/run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace crashnote::send {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;

struct Picture {
  int width = -1;
  int height = -1;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

Picture readPicture(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  Picture picture;
  std::uint32_t size[2] = {};
  if (!in.read(reinterpret_cast<char *>(size), sizeof size)) return picture;
  picture.width = int(size[0]);
  picture.height = int(size[1]);
  picture.pixels.resize(std::size_t(size[0]) * size[1]);
  in.read(reinterpret_cast<char *>(picture.pixels.data()), std::streamsize(picture.pixels.size() * 4));
  return picture;
}

std::string fileText(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ProgramOutcome {
  test::ProgramRun run;
  std::string log;
  Picture picture;
  std::filesystem::path helper;
};

// A copy of the program in a folder of its own, with the real capture
// process beside it, a stand-in script, or nothing (helper empty); its
// GUI on the Qt platform.
ProgramOutcome runCopy(const test::VirtualDisplay &display, const std::string &helper, bool real,
                       const std::string &platform = "xcb") {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("crashnote_capture_fatal_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "home");
  const auto program = folder / "capture_fatal_program";
  std::filesystem::copy_file(CRASHNOTE_CAPTURE_FATAL_PROGRAM, program);
  ProgramOutcome result;
  result.helper = folder / kCaptureProcessName;
  if (real) {
    std::filesystem::copy_file(CRASHNOTE_CAPTURE_PROCESS, result.helper);
  } else if (!helper.empty()) {
    std::ofstream(result.helper) << helper;
    std::filesystem::permissions(result.helper, std::filesystem::perms::owner_all);
  }
  const auto screenshot = folder / "screenshot.raw";
  result.run = test::runProgram({program.string()},
                                {{"HOME", (folder / "home").string()},
                                 {"DISPLAY", display.name()},
                                 {"QT_QPA_PLATFORM", platform},
                                 {"CN_TEST_SCREENSHOT", screenshot.string()}},
                                120);
  result.log = fileText(folder / "home/CrashNote/capture_fatal_program.cnl");
  result.picture = readPicture(screenshot);
  std::filesystem::remove_all(folder);
  return result;
}

TEST(CaptureFatalSignal, TheCaptureProcessTakesTheScreenshotWhileTheGuiThreadIsStopped) {
#if defined(__SANITIZE_THREAD__)
  // Processing inside a fatal signal handler is not async-signal-safe by
  // design; ThreadSanitizer reports it and stops the program.
  GTEST_SKIP() << "processing inside a fatal signal handler";
#endif
  test::VirtualDisplay display(QSize(800, 500));
  ASSERT_TRUE(display.running());
  display.movePointer(QPoint(600, 400));
  const ProgramOutcome result = runCopy(display, {}, true);
  EXPECT_EQ(result.run.exitCode, 1) << result.run.err;
  EXPECT_NE(result.log.find("EAccessViolation"), std::string::npos) << result.run.err;
  // The whole screen (its one monitor holds the window), the window that
  // had the input focus framed in red, the rest of it not.
  ASSERT_EQ(result.picture.width, 800) << result.run.err;
  ASSERT_EQ(result.picture.height, 500);
  const QRect window(50, 60, 300, 200);
  for (int y = window.top(); y <= window.bottom(); ++y)
    for (int x = window.left(); x <= window.right(); ++x) {
      const bool inFrame = !window.adjusted(2, 2, -2, -2).contains(x, y);
      ASSERT_EQ(result.picture.at(x, y) == kRed, inFrame) << x << "," << y;
    }
  // The root cursor on the black desktop, at the mouse.
  bool cursorSeen = false;
  for (int y = 385; y <= 415; ++y)
    for (int x = 585; x <= 615; ++x) cursorSeen |= result.picture.at(x, y) != 0;
  EXPECT_TRUE(cursorSeen);
}

// A GUI that is not on the X server has no place on its screen.
TEST(CaptureFatalSignal, AProgramWhoseGuiIsOffscreenTakesNoScreenshot) {
#if defined(__SANITIZE_THREAD__)
  // Processing inside a fatal signal handler is not async-signal-safe by
  // design; ThreadSanitizer reports it and stops the program.
  GTEST_SKIP() << "processing inside a fatal signal handler";
#endif
  test::VirtualDisplay display(QSize(800, 500));
  ASSERT_TRUE(display.running());
  const ProgramOutcome result = runCopy(display, {}, true, "offscreen");
  EXPECT_EQ(result.run.exitCode, 1) << result.run.err;
  EXPECT_NE(result.log.find("EAccessViolation"), std::string::npos) << result.run.err;
  EXPECT_EQ(result.picture.width, 0) << result.run.err;
}

// Whatever the capture process does, the report is kept, the program ends
// as after any fatal signal, and there is no screenshot.
TEST(CaptureFatalSignal, WithoutAGoodAnswerOfTheCaptureProcessThereIsNoScreenshot) {
#if defined(__SANITIZE_THREAD__)
  // Processing inside a fatal signal handler is not async-signal-safe by
  // design; ThreadSanitizer reports it and stops the program.
  GTEST_SKIP() << "processing inside a fatal signal handler";
#endif
  test::VirtualDisplay display(QSize(800, 500));
  ASSERT_TRUE(display.running());
  struct Case {
    const char *name;
    std::string helper;  // empty: nothing there
  } cases[] = {
      {"missing", ""},
      {"dies before answering", "#!/bin/sh\nkill -SEGV $$\n"},
      // 100 by 100, then twelve bytes of pixels.
      {"ends half-way", "#!/bin/sh\nprintf '\\144\\0\\0\\0\\144\\0\\0\\0abcdefghijkl'\n"},
      // 70000 by 1: wider than any X screen.
      {"too wide", "#!/bin/sh\nprintf '\\160\\021\\001\\0\\1\\0\\0\\0'\nhead -c 280000 /dev/zero\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramOutcome result = runCopy(display, c.helper, false);
    EXPECT_EQ(result.run.exitCode, 1) << result.run.err;
    EXPECT_NE(result.log.find("EAccessViolation"), std::string::npos) << result.run.err;
    EXPECT_EQ(result.picture.width, 0) << result.run.err;
    const bool saysMissing = result.run.err.find("no screenshot: the capture process " + result.helper.string() +
                                                 " is missing or not executable.") != std::string::npos;
    EXPECT_EQ(saysMissing, c.helper.empty()) << result.run.err;
  }
}

}  // namespace
}  // namespace crashnote::send
