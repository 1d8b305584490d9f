/*
 * Prints the monotonic clock in nanoseconds once, when the watched widget first shows, then quits
 * the application from the next event-loop turn.
 */
#include "bench/startup/shown_marker.h"

#include <cstdio>
#include <ctime>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

ShownMarker::ShownMarker(QWidget *watched) : QObject(watched) { watched->installEventFilter(this); }

bool ShownMarker::eventFilter(QObject *, QEvent *event) {
  if (event->type() == QEvent::Show && !printed_) {
    printed_ = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  }
  // False passes every event on to the widget unchanged.
  return false;
}
