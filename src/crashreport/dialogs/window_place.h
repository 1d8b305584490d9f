#pragma once

// Where the reporter's windows of one processing run are shown: on the
// raising thread when that is the GUI thread, else on the GUI thread, else
// (the GUI thread cannot run) in the dialog process.

#include "src/crashreport/dialogs/dialog_wire.h"
#include "src/crashreport/processing/processing_context.h"

#include <functional>
#include <thread>

namespace crashnote::dialogs {

class WindowPlace {
 public:
  explicit WindowPlace(ProcessingContext &ctx);

  // Runs the event on the raising thread, from whichever thread shows the window.
  CustomButtonHandler customButton() const;

  // Runs a window's work on the GUI thread of this process; false when
  // that thread cannot take it.
  bool runHere(const std::function<void()> &work) const;

  // Shows the request here, or in the dialog process. Throws DialogNotShown.
  DialogOutcome show(const WireRequest &wire) const;

 private:
  ProcessingContext &ctx_;
  std::thread::id raisingThread_;
  bool raisingIsGui_ = false;
};

}  // namespace crashnote::dialogs
