// A window whose GUI thread stops in a fatal signal (SIGSEGV) once the
// event loop runs; the reporter must still show its dialog.

#include "src/crashreport/crashnote.h"
#include "src/crashreport/dialogs/qt_dialog_steps.h"
#include "src/crashreport/qt/qt_integration.h"

#include <cstdint>
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

namespace {

// The address comes from outside so that the compiler keeps the write.
[[gnu::noinline]] void writeToLowPage(int argumentCount) {
  volatile int *nowhere = reinterpret_cast<int *>(std::intptr_t(argumentCount) * 16);
  *nowhere = 1;
}

}  // namespace

int main(int argc, char **argv) {
  crashnote::startUp();
  QApplication app(argc, argv);
  crashnote::qt::installQtIntegration();
  crashnote::dialogs::installDialogs();
  QMainWindow window;
  crashnote::TCrashNote component(&window);
  window.resize(300, 200);
  window.show();
  QTimer::singleShot(50, &window, [argc] { writeToLowPage(argc); });
  return app.exec();
}
