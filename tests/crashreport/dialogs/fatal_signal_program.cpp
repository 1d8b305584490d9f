// A window whose GUI thread stops in a fatal signal (SIGSEGV) once the
// event loop runs; the reporter must still show its dialog. With the
// argument "thread" a thread fails instead while the GUI thread waits for
// it, and the program goes on and ends with 0.

#include "src/crashreport/crashnote.h"
#include "src/crashreport/dialogs/qt_dialog_steps.h"
#include "src/crashreport/qt/qt_integration.h"
#include "tests/crashreport/support/low_page_write.h"

#include <cstdint>
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace {}  // namespace

int main(int argc, char **argv) {
  crashnote::startUp();
  QApplication app(argc, argv);
  crashnote::qt::installQtIntegration();
  crashnote::dialogs::installDialogs();
  QMainWindow window;
  crashnote::TCrashNote component(&window);
  window.resize(300, 200);
  window.show();
  if (argc > 1 && std::string_view(argv[1]) == "thread")
    QTimer::singleShot(50, &window, [] {
      std::thread([] { throw std::runtime_error("worker failure"); }).join();
      QApplication::quit();
    });
  else
    QTimer::singleShot(50, &window, [argc] { crashnote::test::writeToLowPage(argc); });
  return app.exec();
}
