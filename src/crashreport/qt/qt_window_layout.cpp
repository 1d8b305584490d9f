#include "src/crashreport/qt/qt_window_layout.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace crashnote::qt {

namespace {

// The capture reads the X server's pixels, not Qt's scaled coordinates.
qreal pixelRatioAt(const QWidget *widget) {
  const QWindow *window = widget->window()->windowHandle();
  return window ? window->devicePixelRatio() : 1.0;
}

QRect inDevicePixels(const QRect &rect, qreal ratio) {
  return QRect(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
               qRound(rect.height() * ratio));
}

QRect globalRect(const QWidget *widget) {
  return inDevicePixels(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()), pixelRatioAt(widget));
}

QRect frameRect(const QWidget *window) { return inDevicePixels(window->frameGeometry(), pixelRatioAt(window)); }

}  // namespace

WindowLayout readWindowLayout() {
  WindowLayout layout;
  for (const QWidget *widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->frameGeometry().width() > 0) layout.topLevelWindows.push_back(frameRect(widget));
  if (const QWidget *active = QApplication::activeWindow()) layout.activeWindow = frameRect(active);
  if (const QWidget *focus = QApplication::focusWidget()) layout.focusWindow = globalRect(focus);
  // Asking for the mouse is a round trip on the GUI's own X connection,
  // which a GUI thread held stopped may be in the middle of; then the
  // capture asks the X server itself.
  if (QThread::currentThread() != QCoreApplication::instance()->thread()) return layout;
  const QPoint cursor = QCursor::pos();
  const QScreen *screen = QGuiApplication::screenAt(cursor);
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  layout.cursor = QPoint(qRound(cursor.x() * ratio), qRound(cursor.y() * ratio));
  return layout;
}

}  // namespace crashnote::qt
