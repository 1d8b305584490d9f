#include "src/crashreport/send/send_steps.h"

#include "src/crashreport/send/internal_note.h"
#include "src/crashreport/send/report_sending.h"
#include "src/crashreport/send/screenshot/png_file.h"
#include "src/crashreport/send/screenshot/rgb_image.h"
#include "src/crashreport/send/screenshot/screenshot_steps.h"
#include "src/crashreport/send/temporary_folder.h"
#include "src/crashreport/state/interception_state.h"

#include <memory>

namespace crashnote::send {

namespace {

// What one processing run keeps from the capture to its end: the picture
// and the folder of its files, made when first needed.
struct SendingState {
  RgbImage capture;
  std::unique_ptr<TemporaryFolder> folder;

  const TemporaryFolder &files() {
    if (!folder) folder = std::make_unique<TemporaryFolder>();
    return *folder;
  }
};

SendingState &stateOf(ProcessingContext &ctx) {
  if (!ctx.sending) ctx.sending = std::make_shared<SendingState>();
  return *std::static_pointer_cast<SendingState>(ctx.sending);
}

}  // namespace

void ReportSendSteps::captureScreen(ProcessingContext &ctx) { stateOf(ctx).capture = takeScreenshot(ctx); }

void ReportSendSteps::writeScreenshot(ProcessingContext &ctx) {
  SendingState &state = stateOf(ctx);
  // A screenshot that cannot be written is left out of the package.
  if (!state.capture.isNull()) writePng(state.capture, state.files().filePath(kScreenshotName));
}

void ReportSendSteps::freeScreenshot(ProcessingContext &ctx) { ctx.sending.reset(); }

bool ReportSendSteps::send(ProcessingContext &ctx) { return sendReport(ctx, stateOf(ctx).files()); }

void installSending() {
  // The reporter's own memory, never one of the program's leaks.
  InsideReporter inside;
  ProcessingSteps steps = processingSteps();
  steps.sending = std::make_shared<ReportSendSteps>();
  setProcessingSteps(std::move(steps));
  installInternalNoteOffer();
}

}  // namespace crashnote::send
