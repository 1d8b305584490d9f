#include "src/crashreport/qt/qt_integration.h"

#include "src/crashreport/interception/exports.h"
#include "src/crashreport/interception/freeze_watcher.h"
#include "src/crashreport/processing/processing_steps.h"
#include "src/crashreport/qt/qt_host_hooks.h"
#include "src/crashreport/qt/qt_window_probe.h"
#include "src/crashreport/state/interception_state.h"

#include <QApplication>
#include <QMessageBox>

namespace crashnote::qt {

namespace {

std::function<void(const QString &)> &standardErrorBox() {
  static std::function<void(const QString &)> show = [](const QString &message) {
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
      QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
  };
  return show;
}

}  // namespace

void setStandardErrorBox(std::function<void(const QString &message)> show) {
  // The reporter's own memory, never one of the program's leaks.
  InsideReporter inside;
  standardErrorBox() = std::move(show);
}

void installQtIntegration() {
  InsideReporter inside;
  ProcessingSteps steps = processingSteps();
  steps.host = std::make_shared<QtHostHooks>();
  setProcessingSteps(std::move(steps));
  FreezeWatcher::instance().setProbe(std::make_shared<QtWindowProbe>());
  // Once the event loop has ended an unanswered ping is no freeze, and the
  // application object the watcher posts to is about to go.
  if (QCoreApplication *app = QCoreApplication::instance())
    QObject::connect(app, &QCoreApplication::aboutToQuit, [] { FreezeWatcher::instance().stop(); });
}

void handleNotifyException() {
  std::exception_ptr current = std::current_exception();
  if (!handleException(current, HandlerKind::Framework)) return;
  // The framework's standard handling: its error box with the message.
  QString message = QStringLiteral("Unknown exception");
  try {
    std::rethrow_exception(current);
  } catch (const std::exception &e) {
    message = QString::fromLocal8Bit(e.what());
  } catch (...) {
  }
  if (standardErrorBox()) standardErrorBox()(message);
}

}  // namespace crashnote::qt
