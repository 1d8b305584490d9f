#pragma once

#include "src/crashreport/dialogs/dialog_request.h"
#include "src/crashreport/processing/processing_context.h"

namespace crashnote::dialogs {

// What a window of this processing shows: the active options with their
// texts expanded, the report, the message, the count and the presets.
DialogRequest dialogRequestFor(const ProcessingContext &ctx, std::uint8_t kind);

}  // namespace crashnote::dialogs
