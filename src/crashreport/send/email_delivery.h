#pragma once

// Sending the report by e-mail, as the e-mail mode says: through the user's
// e-mail client (with "mailto:" when the client cannot take it), or by SMTP.
// The events atSendingEmail and atSentEmail frame it, and the error event's
// Retry repeats it.

#include "src/crashreport/processing/processing_context.h"
#include "src/crashreport/send/email_message.h"

#include <QString>
#include <vector>

namespace crashnote::send {

struct EmailInput {
  QString textToSend;                // the report, or the whole log
  std::vector<QString> attachments;  // the package
  ShownName shownName;
};

bool sendByEmail(ProcessingContext &context, const EmailInput &input);

}  // namespace crashnote::send
