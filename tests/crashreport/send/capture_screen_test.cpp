// Screenshots from a real X server (Xvfb) started by the test, with windows
// of one colour whose every pixel is known.

#include "src/crashreport/send/screenshot/screen_capture.h"
#include "tests/crashreport/send/capture_display.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace crashnote::send {
namespace {

using test::VirtualDisplay;

constexpr std::uint32_t kGreen = 0x00C000;
constexpr std::uint32_t kBlue = 0x0000C0;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

class DisplayVariable {
 public:
  explicit DisplayVariable(const char *value) {
    if (const char *old = std::getenv("DISPLAY")) old_ = old;
    if (value)
      ::setenv("DISPLAY", value, 1);
    else
      ::unsetenv("DISPLAY");
  }
  ~DisplayVariable() {
    if (old_)
      ::setenv("DISPLAY", old_->c_str(), 1);
    else
      ::unsetenv("DISPLAY");
  }

 private:
  std::optional<std::string> old_;
};

std::uint32_t at(const RgbImage &image, int x, int y) { return image.pixels[std::size_t(y) * image.width + x]; }

// Every pixel of the rectangle (in the picture) that is not the colour.
std::vector<QPoint> pixelsNotOf(const RgbImage &image, const QRect &rect, std::uint32_t colour) {
  std::vector<QPoint> others;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (at(image, x, y) != colour) others.emplace_back(x, y);
  return others;
}

WindowLayout layoutOf(std::vector<QRect> windows, std::optional<QRect> focus = std::nullopt,
                      QPoint cursor = QPoint(999, 599)) {
  WindowLayout layout;
  layout.topLevelWindows = std::move(windows);
  layout.focusWindow = focus;
  layout.cursor = cursor;
  return layout;
}

TEST(CaptureScreen, WithoutAReachableDisplayThePictureIsNull) {
  for (const char *display : {static_cast<const char *>(nullptr), "", ":65000.0"}) {
    SCOPED_TRACE(display ? display : "unset");
    DisplayVariable variable(display);
    EXPECT_TRUE(captureScreen(CaptureRequest{false, layoutOf({QRect(0, 0, 10, 10)}), ::getpid()}).isNull());
  }
}

// Two monitors side by side; the program's windows decide which are shown.
TEST(CaptureScreen, ProgramWindowsAreShownWithTheWholeMonitorsTheyLieOn) {
  VirtualDisplay display(QSize(1000, 600));
  ASSERT_TRUE(display.running());
  DisplayVariable variable(display.name().c_str());
  ASSERT_TRUE(display.addMonitor("RIGHT", QRect(500, 0, 500, 600)));
  ASSERT_TRUE(display.addMonitor("LEFT", QRect(0, 0, 500, 600), true));
  display.addWindow(QRect(600, 100, 200, 100), kBlue);
  struct Case {
    const char *name;
    std::vector<QRect> windows;
    QRect expected;
  } cases[] = {
      // A window without width does not count.
      {"on the left", {QRect(50, 50, 100, 100), QRect(700, 300, 0, 50)}, QRect(0, 0, 500, 600)},
      {"on the right", {QRect(600, 100, 200, 100)}, QRect(500, 0, 500, 600)},
      {"across both", {QRect(50, 50, 100, 100), QRect(600, 100, 200, 100)}, QRect(0, 0, 1000, 600)},
      // Beyond every monitor: the nearest ones.
      {"partly off the screen", {QRect(-80, 40, 100, 50)}, QRect(0, 0, 500, 600)},
      {"none", {}, QRect(0, 0, 1000, 600)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const RgbImage image = captureScreen(CaptureRequest{false, layoutOf(c.windows), ::getpid()});
    ASSERT_EQ(QSize(image.width, image.height), c.expected.size());
    // The blue window at its place in the picture tells the picture's origin.
    const QRect blue =
        QRect(600, 100, 200, 100).translated(-c.expected.topLeft()) & QRect(0, 0, image.width, image.height);
    if (!blue.isEmpty()) {
      EXPECT_TRUE(pixelsNotOf(image, blue, kBlue).empty());
    }
    if (c.expected.left() == 0) {
      EXPECT_EQ(at(image, 10, 10), kBlack);
    }
  }
}

TEST(CaptureScreen, ForegroundOnlyShowsTheWholeWindowInFront) {
  VirtualDisplay display(QSize(1000, 600));
  ASSERT_TRUE(display.running());
  DisplayVariable variable(display.name().c_str());
  const QRect green(100, 80, 300, 200), blue(500, 300, 240, 120);
  display.addWindow(green, kGreen);
  const xcb_window_t front = display.addWindow(blue, kBlue);
  display.focus(front);

  // The program's own active window, as read from its GUI.
  WindowLayout layout = layoutOf({green, blue});
  layout.activeWindow = green;
  RgbImage image = captureScreen(CaptureRequest{true, layout, ::getpid()});
  ASSERT_EQ(QSize(image.width, image.height), green.size());
  EXPECT_TRUE(pixelsNotOf(image, QRect(QPoint(), green.size()), kGreen).empty());

  // The program has none: the window the X server has in front, whoever's.
  layout.activeWindow.reset();
  image = captureScreen(CaptureRequest{true, layout, ::getpid()});
  ASSERT_EQ(QSize(image.width, image.height), blue.size());
  EXPECT_TRUE(pixelsNotOf(image, QRect(QPoint(), blue.size()), kBlue).empty());
}

TEST(CaptureScreen, TheFocusedControlGetsARedFrameTwoPixelsWideJustInsideIt) {
  VirtualDisplay display(QSize(400, 300));
  ASSERT_TRUE(display.running());
  DisplayVariable variable(display.name().c_str());
  const QRect window(20, 20, 300, 200), control(60, 70, 120, 30);
  display.addWindow(window, kGreen);
  const RgbImage image = captureScreen(CaptureRequest{false, layoutOf({window}, control), ::getpid()});
  ASSERT_EQ(QSize(image.width, image.height), QSize(400, 300));
  for (int y = window.top(); y <= window.bottom(); ++y)
    for (int x = window.left(); x <= window.right(); ++x) {
      const bool inFrame = control.contains(x, y) && !control.adjusted(2, 2, -2, -2).contains(x, y);
      ASSERT_EQ(at(image, x, y), inFrame ? kRed : kGreen) << x << "," << y;
    }
}

// The window's cursor is a black square with its hot spot in the middle:
// the server's own cursor, drawn where the mouse is, hot spot on it.
TEST(CaptureScreen, TheServersCursorIsDrawnWithItsHotSpotOnTheMousePosition) {
  VirtualDisplay display(QSize(400, 300));
  ASSERT_TRUE(display.running());
  DisplayVariable variable(display.name().c_str());
  const QRect window(0, 0, 400, 300);
  const xcb_window_t w = display.addWindow(window, kGreen, ::getpid());
  display.setSquareCursor(w, 9);
  for (const QPoint pointer : {QPoint(100, 120), QPoint(250, 40)}) {
    display.movePointer(pointer);
    // The mouse position as the X server has it (no layout read from a GUI).
    const RgbImage image = captureScreen(CaptureRequest{false, std::nullopt, ::getpid()});
    ASSERT_EQ(QSize(image.width, image.height), window.size());
    const QRect square(pointer - QPoint(4, 4), QSize(9, 9));
    for (const QPoint p : pixelsNotOf(image, window, kGreen)) EXPECT_TRUE(square.contains(p)) << p.x() << "," << p.y();
    EXPECT_TRUE(pixelsNotOf(image, square, kBlack).empty()) << pointer.x() << "," << pointer.y();
  }
}

// Without the server's cursor picture (no XFixes) the standard arrow is
// drawn, its tip on the mouse position.
TEST(CaptureScreen, WithoutTheServersCursorTheArrowIsDrawnWithItsTipOnTheMouse) {
  VirtualDisplay display(QSize(400, 300), {"-extension", "XFIXES"});
  ASSERT_TRUE(display.running());
  DisplayVariable variable(display.name().c_str());
  display.addWindow(QRect(0, 0, 400, 300), kGreen);
  const QPoint tip(150, 90);
  const RgbImage image = captureScreen(CaptureRequest{false, layoutOf({QRect(0, 0, 400, 300)}, {}, tip), ::getpid()});
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(at(image, tip.x(), tip.y()), kBlack);
  EXPECT_EQ(at(image, tip.x() + 1, tip.y() + 3), 0xFFFFFFu);
  EXPECT_EQ(at(image, tip.x() - 1, tip.y()), kGreen);
  EXPECT_EQ(at(image, tip.x() + 2, tip.y()), kGreen);
  const auto drawn = pixelsNotOf(image, QRect(0, 0, 400, 300), kGreen);
  for (const QPoint p : drawn) EXPECT_TRUE(QRect(tip, QSize(12, 19)).contains(p)) << p.x() << "," << p.y();
}

}  // namespace
}  // namespace crashnote::send
