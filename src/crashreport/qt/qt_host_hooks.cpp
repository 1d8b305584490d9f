#include "src/crashreport/qt/qt_host_hooks.h"

#include "src/crashreport/qt/qt_window_layout.h"
#include "src/crashreport/report/widgets/screen_state.h"
#include "src/crashreport/state/caught_exception.h"

#include <condition_variable>
#include <mutex>
#include <QApplication>
#include <QMetaObject>
#include <QThread>
#include <QWidget>

namespace crashnote::qt {

namespace {

// How long a thread that raised waits for the GUI thread to read the screen;
// a busy GUI thread (or one waiting for the raising thread) leaves it unread.
constexpr auto kGuiAnswerTime = std::chrono::milliseconds(250);

// A program with windows whose screen could not be read still gets its
// (empty) section.
const ScreenState unreadScreen{report::ActiveControls{}, std::nullopt, std::nullopt, false};

ScreenState readOnGuiThread() {
  return {report::captureActiveControls(), report::captureDisplay(), readWindowLayout()};
}

// Outlives the wait: the GUI thread may answer after the raising thread gave up.
struct GuiAnswer {
  std::mutex mutex;
  std::condition_variable answered;
  std::optional<ScreenState> state;
};

QWidget *mainWindow() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible() && !w->parentWidget() && !(w->windowFlags() & Qt::Tool) && w->width() > 0) return w;
  return nullptr;
}

}  // namespace

QtHostHooks::QtHostHooks() : guiThreadId_(isGuiThread() ? currentThreadId() : 0) {}

bool QtHostHooks::hasGui() const { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

bool QtHostHooks::isGuiThread() const {
  return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void QtHostHooks::dispatchPendingEvents() { QCoreApplication::processEvents(); }

bool QtHostHooks::dialogOpen() const { return QApplication::activeModalWidget() != nullptr; }

void QtHostHooks::bringMainWindowToFront() {
  if (!hasGui()) return;
  // Widgets are touched on the GUI thread only; the raising thread may be it.
  QMetaObject::invokeMethod(
      qApp,
      [] {
        if (QWidget *w = mainWindow()) {
          if (w->isMinimized()) w->showNormal();
          w->raise();
          w->activateWindow();
        }
      },
      Qt::QueuedConnection);
}

ScreenState QtHostHooks::readScreenState(const CaughtException &exception) {
  if (!hasGui()) return {};
  ScreenState state = readGuiState(exception);
  state.guiNotOnX = QGuiApplication::platformName() != QLatin1String("xcb");
  return state;
}

ScreenState QtHostHooks::readGuiState(const CaughtException &exception) {
  if (isGuiThread())
    // In a fatal signal the GUI thread may have stopped half-way through
    // changing its widgets; reading them could fault again and lose the
    // whole report.
    return exception.origin == ExceptionOrigin::FatalSignal ? ScreenState{} : readOnGuiThread();
  if (exception.origin == ExceptionOrigin::Frozen) {
    // Only a GUI thread that the freeze watcher holds stopped (its memory
    // published by the suspension) leaves its widgets still while they are
    // read here; one that did not stop may change them under the reader.
    const bool guiThreadHeld = exception.threadHeld && guiThreadId_ && exception.threadId == guiThreadId_;
    return guiThreadHeld ? readOnGuiThread() : unreadScreen;
  }
  auto answer = std::make_shared<GuiAnswer>();
  QMetaObject::invokeMethod(
      qApp,
      [answer] {
        ScreenState state = readOnGuiThread();
        std::lock_guard lock(answer->mutex);
        answer->state = std::move(state);
        answer->answered.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(answer->mutex);
  answer->answered.wait_for(lock, kGuiAnswerTime, [&] { return answer->state.has_value(); });
  return answer->state.value_or(unreadScreen);
}

}  // namespace crashnote::qt
