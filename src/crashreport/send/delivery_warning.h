#pragma once

// A delivery's failure: the reporter's last warning, on standard error, and
// while the send window is open also a box captioned "Error.".

#include "src/crashreport/dialogs/send_progress.h"
#include "src/crashreport/processing/events.h"
#include "src/crashreport/processing/processing_context.h"

#include <string>

namespace crashnote::send {

void reportDeliveryWarning(ProcessingContext &ctx, const dialogs::SendProgress &progress, TCrashNoteErrorCode code,
                           const std::string &message);

}  // namespace crashnote::send
