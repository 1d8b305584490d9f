#include "src/crashreport/send/trackers/tracker_delivery.h"

#include "src/crashreport/processing/internal_failure.h"

namespace crashnote::send {

bool sendToTracker(ProcessingContext &ctx, const std::vector<QString> &, dialogs::SendProgress &) {
  // The trackers' dialogues come with their own change.
  reportWarningText(eeWebTrakerError, ctx.options.messageTexts[147]);
  return false;
}

}  // namespace crashnote::send
