/*
 * Wraps a delivery attempt in events dispatched on the raising thread: a veto check before it, an
 * error event after each failure, and a closing event.
 */
#include "src/crashreport/send/delivery_events.h"

#include "src/crashreport/processing/event_dispatch.h"

namespace crashnote::send {

bool withDeliveryEvents(ProcessingContext &ctx, TCrashNoteActionType sending, TCrashNoteActionType sent,
                        const std::function<bool()> &attempt) {
  bool execute = true;
  ctx.onRaisingThread([&] { dispatchAction(ctx.record, sending, execute); });
  if (!execute) return false;
  bool succeeded = false;
  for (;;) {
    succeeded = attempt();
    if (succeeded) break;
    bool retry = false;
    // Retry starts as false, so a handler must ask for each repeat; nothing limits the number of
    // repeats.
    ctx.onRaisingThread([&] { dispatchError(ctx.record, sent, retry); });
    if (!retry) break;
  }
  bool ignored = true;
  ctx.onRaisingThread([&] { dispatchAction(ctx.record, sent, ignored); });
  return succeeded;
}

}  // namespace crashnote::send
