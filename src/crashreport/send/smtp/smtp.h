#pragma once

// E-mail delivery straight to an SMTP server (e-mail mode 2), or to the
// recipients' mail exchangers found through DNS (mode 3), over the
// reporter's own socket client.

#include "src/crashreport/processing/processing_context.h"
#include "src/crashreport/send/email_message.h"

namespace crashnote::send {

// True as soon as one message went out; a failure is the warning
// eeEmailSMTPError.
bool sendBySmtp(ProcessingContext &context, const EmailMessage &message, bool toMailExchangers);

}  // namespace crashnote::send
