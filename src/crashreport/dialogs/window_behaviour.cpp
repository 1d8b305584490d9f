/*
 * Attaches shared behaviour to a reporter dialog as a child QObject that watches events. When the
 * dialog is shown, it starts a paint check, an optional auto-close countdown and, unless
 * always-on-top is set, a keep-in-front poll. The paint check rejects a dialog not painted within
 * the grace time and sets notPainted. Auto-close rejects the dialog after the configured idle
 * seconds, and any key or mouse press inside it restarts the count. On destruction, the window
 * that was active at construction is activated again if it is still visible.
 */
#include "src/crashreport/dialogs/window_behaviour.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>

namespace crashnote::dialogs {

namespace {
// The first paint of a new window arrives with the first expose of the
// window system, which on X11 may come seconds after the window is shown.
constexpr int kPaintGraceMs = 3000;
// checkPainted runs every millisecond until a paint arrives or the grace time runs out.
constexpr int kPaintCheckMs = 1;
// The keep-in-front poll runs every 10 ms.
constexpr int kFrontCheckMs = 10;

bool belongsTo(QObject *object, QDialog *dialog) {
  auto *widget = qobject_cast<QWidget *>(object);
  // Events for the dialog's child widgets count as the dialog's own, so input anywhere in it
  // restarts auto-close.
  return widget && (widget == dialog || dialog->isAncestorOf(widget));
}
}  // namespace

WindowBehaviour::WindowBehaviour(QDialog *dialog, BehaviourOptions options)
    : QObject(dialog), dialog_(dialog), options_(options), previousActive_(QApplication::activeWindow()) {
  // Windows already visible at this point are recorded, so keepInFront never pulls the dialog in
  // front of them.
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible()) openBefore_.insert(w);
  if (options_.alwaysOnTop) dialog_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  dialog_->installEventFilter(this);
  // The application-wide filter is what sees events sent to the dialog's child widgets, which the
  // dialog's own filter does not receive.
  qApp->installEventFilter(this);

  paintCheck_.setInterval(kPaintCheckMs);
  connect(&paintCheck_, &QTimer::timeout, this, &WindowBehaviour::checkPainted);
  // Found by name among the window's objects, so that a test can count its
  // seconds instead of waiting for them.
  autoClose_.setParent(this);
  autoClose_.setObjectName(QStringLiteral("autoCloseTimer"));
  // One tick per second; idleSeconds_ counts the ticks since the last input.
  autoClose_.setInterval(1000);
  autoClose_.setTimerType(Qt::PreciseTimer);
  connect(&autoClose_, &QTimer::timeout, this, &WindowBehaviour::tickAutoClose);
  front_.setInterval(kFrontCheckMs);
  connect(&front_, &QTimer::timeout, this, &WindowBehaviour::keepInFront);
}

WindowBehaviour::~WindowBehaviour() {
  qApp->removeEventFilter(this);
  if (previousActive_ && previousActive_->isVisible()) previousActive_->activateWindow();
}

QRect WindowBehaviour::activeWorkArea() {
  QScreen *screen = nullptr;
  if (QWidget *active = QApplication::activeWindow()) screen = active->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Without any screen, an area of 1024 by 768 is assumed.
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool WindowBehaviour::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::Show:
      if (watched == dialog_) {
        sinceShown_.start();
        paintCheck_.start();
        if (options_.autoCloseSeconds > 0) autoClose_.start();
        if (!options_.alwaysOnTop) front_.start();
      }
      break;
    case QEvent::Paint:
      if (watched == dialog_) painted_ = true;
      break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
      // Any input restarts the count.
      if (belongsTo(watched, dialog_) && autoClose_.isActive()) {
        idleSeconds_ = 0;
        // start() restarts the interval, so the next tick comes a full second after the input.
        autoClose_.start();
      }
      break;
    default: break;
  }
  // The filter only observes and never consumes an event.
  return false;
}

void WindowBehaviour::checkPainted() {
  if (painted_) {
    paintCheck_.stop();
    return;
  }
  // With a grace of 3000 ms and a check every 1 ms, about 3000 checks pass before an unpainted
  // dialog is closed.
  if (sinceShown_.elapsed() < kPaintGraceMs) return;
  paintCheck_.stop();
  notPainted_ = true;
  // notPainted_ is set before done(), so the caller can tell this closing from a user's.
  dialog_->done(QDialog::Rejected);
}

void WindowBehaviour::tickAutoClose() {
  // With autoCloseSeconds 5, the fifth tick without input brings idleSeconds_ to 5 and closes the
  // dialog.
  if (++idleSeconds_ < options_.autoCloseSeconds) return;
  autoClose_.stop();
  // Closes as if the user dismissed it.
  dialog_->reject();
}

void WindowBehaviour::keepInFront() {
  QWidget *active = QApplication::activeWindow();
  // The dialog is raised only when it is the active modal widget and a window that was not open at
  // construction has taken the activation.
  if (!active || active == dialog_ || openBefore_.contains(active) || QApplication::activeModalWidget() != dialog_)
    return;
  dialog_->raise();
  dialog_->activateWindow();
}

}  // namespace crashnote::dialogs
