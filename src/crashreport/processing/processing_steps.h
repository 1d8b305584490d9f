#pragma once

// The steps of processing that belong to the report text and log, the
// dialogs, sending and the program's windows. Each has a default that works
// without windows; the dialog and sending parts replace theirs.

#include "src/crashreport/processing/processing_context.h"
#include "src/crashreport/report/input/report_input.h"

#include <functional>
#include <memory>

namespace crashnote {

// Done by the report builder and the log file (report_steps.cpp).
class ReportSteps {
 public:
  virtual ~ReportSteps() = default;
  // Builds the call stacks (with the bug identifier), the module and
  // process lists and the text; fills record.reportText and record.bugId.
  virtual void buildReport(ProcessingContext &context);
  virtual bool isDuplicate(ProcessingContext &context);
  virtual void addCustomSection(ProcessingContext &context);
  virtual void deleteLogOnVersionChange(ProcessingContext &context);
  // Saves with the log's events; false when the report was not saved
  // (a failure has had its warning).
  virtual bool saveToLog(ProcessingContext &context);
  // Puts the report's current text into its entry saved before the dialogs.
  virtual void updateLoggedReport(ProcessingContext &context);
  // Where saveToLog writes.
  virtual QString logFilePath(const ProcessingContext &context);
  // Writes the note into the report's entry in the log (item 2.10), when
  // the log holds it.
  virtual void noteInLog(ProcessingContext &context, const std::string &note);
};

class DialogSteps {
 public:
  virtual ~DialogSteps() = default;
  // Shows the dialog of the kind (1 message box, 2 classic, 3 detailed);
  // the default writes message text 4, a blank line and the report to
  // standard output, as console programs do.
  virtual void showDialog(ProcessingContext &context, std::uint8_t kind);
  virtual void requestStepsToReproduce(ProcessingContext &) {}
  virtual void copyToClipboard(ProcessingContext &, const QString &) {}
  // The box after sending: message text 144 on success, 145 on failure;
  // the default writes that text to standard output.
  virtual void showSendOutcome(ProcessingContext &context, bool sent);
  // A delivery's failure while the send window is open, captioned with
  // text 2; the warning itself is on standard error already.
  virtual void showDeliveryError(ProcessingContext &, const std::string &) {}
  // A bug tracker found the report's bug closed: message text 146; the
  // default writes it to standard output.
  virtual void showBugClosed(ProcessingContext &context);
};

class SendSteps {
 public:
  virtual ~SendSteps() = default;
  virtual void captureScreen(ProcessingContext &) {}
  virtual void writeScreenshot(ProcessingContext &) {}
  virtual void freeScreenshot(ProcessingContext &) {}
  // Returns whether every configured delivery succeeded.
  virtual bool send(ProcessingContext &) { return false; }
};

// What the reporter needs of the program's GUI, when there is one.
class HostHooks {
 public:
  virtual ~HostHooks() = default;
  virtual bool hasGui() const { return false; }
  virtual bool isGuiThread() const { return false; }
  // Called by the waiting GUI thread while a dialog is open.
  virtual void dispatchPendingEvents() {}
  virtual bool dialogOpen() const { return false; }
  virtual void bringMainWindowToFront() {}
  // Called on the raising thread before processing starts; empty in
  // programs without windows.
  virtual ScreenState readScreenState(const CaughtException &) { return {}; }
};

struct ProcessingSteps {
  std::shared_ptr<ReportSteps> report = std::make_shared<ReportSteps>();
  std::shared_ptr<DialogSteps> dialogs = std::make_shared<DialogSteps>();
  std::shared_ptr<SendSteps> sending = std::make_shared<SendSteps>();
  std::shared_ptr<HostHooks> host = std::make_shared<HostHooks>();
};

ProcessingSteps processingSteps();
void setProcessingSteps(ProcessingSteps steps);

}  // namespace crashnote
