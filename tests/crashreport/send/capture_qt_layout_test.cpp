// The window layout a Qt program gives the screenshot, on the xcb platform
// of an X server started by the test.

#include "src/crashreport/qt/qt_window_layout.h"
#include "src/crashreport/send/screenshot/screen_capture.h"
#include "tests/crashreport/send/capture_display.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <unistd.h>

namespace crashnote::send {
namespace {

// Runs on the shared 800 by 500 display that main starts. A second top-level window is present
// that must not be chosen when only the front is asked for.
TEST(CaptureQtLayout, TheFocusedEditBoxOfTheProgramsWindowIsFramed) {
  QWidget window;
  window.setGeometry(40, 50, 320, 200);
  QLineEdit edit(&window);
  edit.setGeometry(30, 40, 150, 26);
  QWidget other;
  other.setGeometry(500, 300, 100, 80);
  window.show();
  other.show();
  window.activateWindow();
  edit.setFocus();
  // Waits until the window is active and the edit has the focus, so the layout read next names
  // them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &edit && window.isActiveWindow(); }));
  QApplication::processEvents();

  CaptureRequest request;
  // The layout comes from the running GUI, paired with this process's id.
  request.layout = qt::readWindowLayout();
  request.processId = ::getpid();
  const RgbImage image = captureScreen(request);
  ASSERT_EQ(QSize(image.width, image.height), QSize(800, 500));
  // The edit's place on the screen: window origin (40,50) plus its offset (30,40).
  const QRect control(70, 90, 150, 26);
  // Three pixels beyond the control on each side must not be red.
  for (int y = control.top() - 3; y <= control.bottom() + 3; ++y)
    for (int x = control.left() - 3; x <= control.right() + 3; ++x) {
      const bool inFrame = control.contains(x, y) && !control.adjusted(2, 2, -2, -2).contains(x, y);
      ASSERT_EQ(image.pixels[std::size_t(y) * image.width + x] == 0xFF0000, inFrame) << x << "," << y;
    }

  // In front only: the active window, as the program placed it.
  request.foregroundOnly = true;
  const RgbImage front = captureScreen(request);
  EXPECT_EQ(QSize(front.width, front.height), QSize(320, 200));
}

}  // namespace
}  // namespace crashnote::send

// Xvfb is started and DISPLAY is set before QApplication, so Qt's xcb platform connects to that
// server for every test.
int main(int argc, char **argv) {
  testing::InitGoogleTest(&argc, argv);
  crashnote::test::VirtualDisplay display(QSize(800, 500));
  if (!display.running()) {
    std::fprintf(stderr, "Xvfb could not be started\n");
    return 1;
  }
  ::setenv("DISPLAY", display.name().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
