// A window with a focused edit box whose GUI thread stops in a fatal signal
// (SIGSEGV) once it is shown; processing takes the screenshot and writes it
// raw (width, height, pixels) to the file named by CN_TEST_SCREENSHOT.

#include "src/crashreport/crashnote.h"
#include "src/crashreport/processing/processing_steps.h"
#include "src/crashreport/qt/qt_integration.h"
#include "src/crashreport/send/screenshot/screenshot_steps.h"
#include "tests/crashreport/support/low_page_write.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <unistd.h>

namespace {

class SavingSendSteps : public crashnote::SendSteps {
 public:
  void captureScreen(crashnote::ProcessingContext &context) override {
    const crashnote::send::RgbImage image = crashnote::send::takeScreenshot(context);
    const char *path = std::getenv("CN_TEST_SCREENSHOT");
    const int fd = path ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600) : -1;
    if (fd < 0) return;
    const std::uint32_t size[2] = {std::uint32_t(image.width), std::uint32_t(image.height)};
    bool written = ::write(fd, size, sizeof size) == sizeof size;
    const auto bytes = ssize_t(image.pixels.size() * sizeof(std::uint32_t));
    if (written && bytes > 0) written = ::write(fd, image.pixels.data(), std::size_t(bytes)) == bytes;
    ::close(fd);
  }
};

}  // namespace

int main(int argc, char **argv) {
  crashnote::startUp();
  QApplication app(argc, argv);
  crashnote::qt::installQtIntegration();
  crashnote::ProcessingSteps steps = crashnote::processingSteps();
  steps.sending = std::make_shared<SavingSendSteps>();
  crashnote::setProcessingSteps(steps);

  QWidget window;
  crashnote::TCrashNote component(&window);
  window.setGeometry(50, 60, 300, 200);
  QLineEdit edit(&window);
  edit.setGeometry(20, 30, 200, 24);
  window.show();
  window.activateWindow();
  edit.setFocus();
  // Fails once the window has the focus, or after a while without it.
  auto *poll = new QTimer(&window);
  int waited = 0;
  QObject::connect(poll, &QTimer::timeout, [&] {
    if (QApplication::focusWidget() == &edit || ++waited > 100) crashnote::test::writeToLowPage(argc);
  });
  poll->start(50);
  return app.exec();
}
