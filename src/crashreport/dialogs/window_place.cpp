#include "src/crashreport/dialogs/window_place.h"

#include "src/crashreport/dialogs/dialog_process.h"
#include "src/crashreport/dialogs/dialog_session.h"
#include "src/crashreport/dialogs/gui_thread_call.h"
#include "src/crashreport/processing/event_dispatch.h"
#include "src/crashreport/processing/processing_steps.h"
#include "src/crashreport/state/fatal_progress.h"

#include <QTimer>

namespace crashnote::dialogs {

namespace {
// How long the GUI thread may take to pick up a window before the dialog
// process shows it instead.
constexpr std::chrono::milliseconds kGuiPickup{3000};
// A window waiting for its user is progress for the watchdog of a fatal
// signal; the timer ticks in the window's own event loop.
class ProgressWhileOpen {
 public:
  ProgressWhileOpen() {
    QObject::connect(&timer_, &QTimer::timeout, [] { noteProgress(); });
    timer_.start(1000);
  }

 private:
  QTimer timer_;
};

}  // namespace

WindowPlace::WindowPlace(ProcessingContext &ctx) : ctx_(ctx) {
  if (ctx.guiThreadBlocked || !ctx.runOnRaisingThread) return;
  ctx.runOnRaisingThread([this] {
    raisingThread_ = std::this_thread::get_id();
    raisingIsGui_ = processingSteps().host->isGuiThread();
  });
}

CustomButtonHandler WindowPlace::customButton() const {
  return [this] {
    bool close = false;
    auto dispatch = [&] { dispatchCustomButton(ctx_.record, close); };
    if (std::this_thread::get_id() == raisingThread_)
      dispatch();
    else
      ctx_.runOnRaisingThread(dispatch);
    return close;
  };
}

bool WindowPlace::runHere(const std::function<void()> &work) const {
  if (raisingIsGui_) {
    ctx_.runOnRaisingThread(work);
    return true;
  }
  return !ctx_.guiThreadBlocked && runOnGuiThread(work, kGuiPickup);
}

DialogOutcome WindowPlace::show(const WireRequest &wire) const {
  const CustomButtonHandler custom = customButton();
  DialogOutcome outcome;
  const bool shown = runHere([&] {
    const ProgressWhileOpen alive;
    outcome = runOperation(wire, custom);
  });
  return shown ? outcome : runInDialogProcess(wire, custom);
}

}  // namespace crashnote::dialogs
