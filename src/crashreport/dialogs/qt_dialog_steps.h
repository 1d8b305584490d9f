#pragma once

// The dialog steps of processing for programs with a Qt GUI. The windows
// live on the GUI thread: they are shown on the raising thread when that is
// the GUI thread, else queued to the GUI thread; when the GUI thread cannot
// run (a fatal signal stopped it, or it does not take the call up in time)
// they are shown by the dialog process.

#include "src/crashreport/processing/processing_steps.h"

namespace crashnote::dialogs {

class QtDialogSteps : public DialogSteps {
 public:
  void showDialog(ProcessingContext &context, std::uint8_t kind) override;
  void requestStepsToReproduce(ProcessingContext &context) override;
  void copyToClipboard(ProcessingContext &context, const QString &text) override;
  void showSendOutcome(ProcessingContext &context, bool sent) override;
  void showDeliveryError(ProcessingContext &context, const std::string &message) override;
  void showBugClosed(ProcessingContext &context) override;
};

// Installs QtDialogSteps; call after crashnote::qt::installQtIntegration().
void installDialogs();

}  // namespace crashnote::dialogs
