#pragma once

// The frame of every delivery: the "sending" action event may veto it, a
// failed attempt raises the error event whose Retry repeats it, and the
// "sent" action event follows; the events run on the raising thread.

#include "src/crashreport/processing/events.h"
#include "src/crashreport/processing/processing_context.h"

#include <functional>

namespace crashnote::send {

// The result of the last attempt; false without an attempt when vetoed.
bool withDeliveryEvents(ProcessingContext &ctx, TCrashNoteActionType sending, TCrashNoteActionType sent,
                        const std::function<bool()> &attempt);

}  // namespace crashnote::send
