/*
 * Drives the send progress window from the processing worker. The constructor builds the window
 * through WindowPlace::runHere and then briefly waits for it to get the focus. message, step and
 * percent each queue a change to run on the window's thread, and close, also run by the
 * destructor, deletes the window. Once no window exists, every call does nothing.
 */
#include "src/crashreport/dialogs/send_progress.h"

#include "src/crashreport/dialogs/processing_request.h"
#include "src/crashreport/dialogs/send_progress_window.h"
#include "src/crashreport/dialogs/window_place.h"
#include "src/crashreport/processing/processing_steps.h"

#include <chrono>
#include <QMetaObject>
#include <thread>

namespace crashnote::dialogs {

namespace {
// Together with kFocusPolls, the wait is at most 40 polls of 50 ms, about two seconds.
constexpr auto kFocusPoll = std::chrono::milliseconds(50);
// A window manager may never give the focus; sending goes on without it.
constexpr int kFocusPolls = 40;
}  // namespace

// The window keeps a reference to request_, so request_ must outlive it; the destructor's close
// keeps that order.
SendProgress::SendProgress(ProcessingContext &ctx) : ctx_(ctx), request_(dialogRequestFor(ctx, 0)) {
  if (!sendProgressWanted(request_, processingSteps().host->hasGui())) return;
  const WindowPlace place(ctx_);
  place.runHere([this] {
    window_ = new SendProgressWindow(request_);
    window_->place();
    window_->show();
    window_->raise();
    window_->activateWindow();
  });
  // When runHere did not run the work, window_ stays null and there is no wait.
  for (int i = 0; window_ && !window_->hasReceivedFocus() && i < kFocusPolls; ++i)
    std::this_thread::sleep_for(kFocusPoll);
}

SendProgress::~SendProgress() { close(); }

void SendProgress::close() {
  if (!window_) return;
  const WindowPlace place(ctx_);
  SendProgressWindow *window = window_;
  // window_ is cleared first, so later posts and a second close do nothing.
  window_ = nullptr;
  // When runHere cannot take the deletion, deleteLater is queued on the window's own thread
  // instead.
  if (!place.runHere([window] { delete window; }))
    QMetaObject::invokeMethod(window, &QObject::deleteLater, Qt::QueuedConnection);
}

void SendProgress::post(const std::function<void(SendProgressWindow &)> &change) {
  if (!window_) return;
  SendProgressWindow *window = window_;
  // With window as the context object, Qt runs the change on the window's thread and drops it if
  // the window has been deleted by then.
  QMetaObject::invokeMethod(
      window, [window, change] { change(*window); }, Qt::QueuedConnection);
}

void SendProgress::message(int current, int total) {
  post([current, total](SendProgressWindow &w) { w.setMessageNumber(current, total); });
}

void SendProgress::step(int slot) {
  post([slot](SendProgressWindow &w) { w.setStep(slot); });
}

void SendProgress::percent(int percent) {
  post([percent](SendProgressWindow &w) { w.setPercent(percent); });
}

}  // namespace crashnote::dialogs
