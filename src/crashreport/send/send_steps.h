#pragma once

// Sending's part in processing: the screenshot taken right after the
// notification event, written when the report is sent, and the sending.

#include "src/crashreport/processing/processing_steps.h"

namespace crashnote::send {

class ReportSendSteps : public SendSteps {
 public:
  void captureScreen(ProcessingContext &context) override;
  void writeScreenshot(ProcessingContext &context) override;
  void freeScreenshot(ProcessingContext &context) override;
  bool send(ProcessingContext &context) override;
};

// Installs ReportSendSteps and the offer of the reporter's own crash notes;
// call after crashnote::dialogs::installDialogs().
void installSending();

}  // namespace crashnote::send
