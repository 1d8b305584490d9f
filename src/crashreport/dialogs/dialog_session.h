#pragma once

// Shows the reporter's windows on the GUI thread and waits for the user.

#include "src/crashreport/dialogs/dialog_request.h"
#include "src/crashreport/dialogs/dialog_wire.h"

#include <stdexcept>
#include <string>

namespace crashnote::dialogs {

// A window that could not be shown or was never painted.
class DialogNotShown : public std::runtime_error {
 public:
  explicit DialogNotShown(const std::string &what = "Cannot show the DialogBox window.") : std::runtime_error(what) {}
};

// The dialog of the request's kind (preceded by the error sound unless it
// is the message box); the classic dialog's link leads on to the detailed
// dialog. Throws DialogNotShown.
DialogOutcome runDialog(const DialogRequest &request, const CustomButtonHandler &customButton = {});

// The request for the steps to reproduce; returns the text, trimmed.
std::string runStepsRequest(const DialogRequest &request, const std::string &prefill);

// The box after sending: message text 144 with the information icon when
// it succeeded, else 145 with the error icon; captioned with text 0.
void runSendOutcome(const DialogRequest &request);

// A delivery's failure: the request's message, captioned with text 2.
void runDeliveryError(const DialogRequest &request);

// A bug tracker's closed bug: message text 146, captioned with text 0.
void runBugClosed(const DialogRequest &request);

// Whichever of the above the operation asks for; the steps go into the
// outcome's `steps`.
DialogOutcome runOperation(const WireRequest &wire, const CustomButtonHandler &customButton = {});

}  // namespace crashnote::dialogs
