#pragma once

// Shows a reporter window from the dialog process, for when the program's
// GUI thread cannot run (it stopped in a fatal signal). The process is the
// executable "crashnote_dialog_process" next to the program file.

#include "src/crashreport/dialogs/dialog_session.h"
#include "src/crashreport/dialogs/dialog_wire.h"

#include <string>

namespace crashnote::dialogs {

inline constexpr const char *kDialogProcessName = "crashnote_dialog_process";

// The dialog process is missing, cannot be started or ended without
// answering; what() names it and says what went wrong.
class DialogProcessFailed : public DialogNotShown {
 public:
  using DialogNotShown::DialogNotShown;
};

// Where the dialog process must be: beside the program file.
std::string dialogProcessPath();

// Runs the request there; the custom button's event runs here. Throws
// DialogProcessFailed, or DialogNotShown when the process could not show it.
DialogOutcome runInDialogProcess(const WireRequest &request, const CustomButtonHandler &customButton);

}  // namespace crashnote::dialogs
