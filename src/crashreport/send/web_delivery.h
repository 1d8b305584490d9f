#pragma once

// Web delivery: the package posted as an HTTP or HTTPS form, or uploaded to
// an FTP server, or filed in a bug tracker, by the options' web mode.

#include "src/crashreport/processing/processing_context.h"
#include "src/crashreport/send/email_message.h"

#include <QString>
#include <vector>

namespace crashnote::send {

// True when the web delivery of the options' web mode succeeded; a failure
// is the warning of that delivery. atSendingWebMessage may veto it;
// OnExceptionErrorNotify may ask for another attempt after a failure.
bool sendByWeb(ProcessingContext &context, const std::vector<QString> &attachments, const ShownName &shownName);

}  // namespace crashnote::send
