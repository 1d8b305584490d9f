#include "src/crashreport/send/delivery_warning.h"

#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/processing/processing_steps.h"

namespace crashnote::send {

void reportDeliveryWarning(ProcessingContext &ctx, const dialogs::SendProgress &progress, TCrashNoteErrorCode code,
                           const std::string &message) {
  // The box first: when it cannot be shown its own warning must not take
  // the place of the delivery's as the last one.
  if (progress.isOpen()) processingSteps().dialogs->showDeliveryError(ctx, message);
  reportWarningText(code, message);
}

}  // namespace crashnote::send
