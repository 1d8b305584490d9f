#pragma once

// Web delivery to a bug tracker (Mantis, Bugzilla, FogBugz by web mode 4 to
// 6): logging in, choosing the project and adding the report as a new bug or
// as a note to the known one.

#include "src/crashreport/dialogs/send_progress.h"
#include "src/crashreport/processing/processing_context.h"

#include <QString>
#include <vector>

namespace crashnote::send {

// True when the report reached the tracker of the options' web mode; a
// failure is the warning eeWebTrakerError with the text of its result.
bool sendToTracker(ProcessingContext &ctx, const std::vector<QString> &attachments, dialogs::SendProgress &progress);

}  // namespace crashnote::send
