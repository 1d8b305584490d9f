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

// A copy of the program in a folder of its own, with the capture process
// beside it or not.
TEST(CaptureFatalSignal, TheCaptureProcessTakesTheScreenshotWhileTheGuiThreadIsStopped) {
  test::VirtualDisplay display(QSize(800, 500));
  ASSERT_TRUE(display.running());
  display.movePointer(QPoint(600, 400));
  for (const bool beside : {true, false}) {
    SCOPED_TRACE(beside ? "capture process beside the program" : "no capture process");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("crashnote_capture_fatal_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "home");
    const auto program = folder / "capture_fatal_program";
    std::filesystem::copy_file(CRASHNOTE_CAPTURE_FATAL_PROGRAM, program);
    if (beside) std::filesystem::copy_file(CRASHNOTE_CAPTURE_PROCESS, folder / kCaptureProcessName);
    const auto screenshot = folder / "screenshot.raw";

    const auto run = test::runProgram({program.string()},
                                      {{"HOME", (folder / "home").string()},
                                       {"DISPLAY", display.name()},
                                       {"QT_QPA_PLATFORM", "xcb"},
                                       {"CN_TEST_SCREENSHOT", screenshot.string()}},
                                      120);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The report is kept either way.
    EXPECT_NE(fileText(folder / "home/CrashNote/capture_fatal_program.cnl").find("EAccessViolation"), std::string::npos)
        << run.err;
    const Picture picture = readPicture(screenshot);
    if (!beside) {
      EXPECT_EQ(picture.width, 0);
      EXPECT_NE(run.err.find("no screenshot: the capture process " + (folder / kCaptureProcessName).string() +
                             " is missing or not executable."),
                std::string::npos)
          << run.err;
      std::filesystem::remove_all(folder);
      continue;
    }
    // The whole screen (its one monitor holds the window), the window that
    // had the input focus framed in red, the rest of it not.
    ASSERT_EQ(picture.width, 800) << run.err;
    ASSERT_EQ(picture.height, 500);
    const QRect window(50, 60, 300, 200);
    for (int y = window.top(); y <= window.bottom(); ++y)
      for (int x = window.left(); x <= window.right(); ++x) {
        const bool inFrame = !window.adjusted(2, 2, -2, -2).contains(x, y);
        ASSERT_EQ(picture.at(x, y) == kRed, inFrame) << x << "," << y;
      }
    // The root cursor on the black desktop, at the mouse.
    bool cursorSeen = false;
    for (int y = 385; y <= 415; ++y)
      for (int x = 585; x <= 615; ++x) cursorSeen |= picture.at(x, y) != 0;
    EXPECT_TRUE(cursorSeen);
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
}  // namespace crashnote::send
