#include "src/crashreport/send/smtp/smtp.h"

#include "src/crashreport/processing/internal_failure.h"

namespace crashnote::send {

bool sendBySmtp(ProcessingContext &, const EmailMessage &, bool) {
  // The socket client comes with its own change; until then nothing is sent.
  reportWarningText(eeEmailSMTPError, "SMTP delivery is not available in this version.");
  return false;
}

}  // namespace crashnote::send
