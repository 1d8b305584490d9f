#pragma once

// Shows the reporter's windows on the GUI thread and waits for the user.

#include "src/crashreport/dialogs/dialog_request.h"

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

}  // namespace crashnote::dialogs
