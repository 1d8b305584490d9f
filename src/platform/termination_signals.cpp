/*
 * Closes a window when SIGTERM, SIGINT or SIGHUP arrives. The signal handler only writes a byte to
 * a non-blocking pipe. A socket notifier on the pipe's read end then wakes the event loop, which
 * drains the pipe and closes the window outside the handler.
 */
#include "src/platform/termination_signals.h"

#include <csignal>
#include <fcntl.h>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <unistd.h>

namespace {

int wakeUpPipe[2] = {-1, -1};

void onTerminationSignal(int) {
  const char byte = 1;
  // write is one of the calls allowed in a signal handler; when the pipe is full the byte is
  // dropped, which does no harm because one pending byte already wakes the loop.
  [[maybe_unused]] const ssize_t written = ::write(wakeUpPipe[1], &byte, 1);
}

}  // namespace

void closeOnTerminationSignals(QWidget *window) {
  if (wakeUpPipe[0] < 0) {
    // When the pipe cannot be made, no handler is installed and the signals keep their default
    // action.
    if (::pipe2(wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  }
  auto *notifier = new QSocketNotifier(wakeUpPipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [target = QPointer<QWidget>(window)] {
    char drained[64];
    while (::read(wakeUpPipe[0], drained, sizeof drained) > 0) {
    }
    // The QPointer turns null once the window is destroyed, so a signal that arrives after that
    // closes nothing.
    if (target) target->close();
  });
  struct sigaction action {};
  action.sa_handler = &onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}
