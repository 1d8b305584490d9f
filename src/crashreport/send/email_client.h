#pragma once

// Delivery through the user's own e-mail client. On Linux the desktop's
// `xdg-email` opens the client's compose window with the recipients,
// subject, body and attachments; when it cannot, a "mailto:" address is
// opened through `xdg-open` (which carries no attachments).

#include "src/crashreport/config/option_values.h"
#include "src/crashreport/send/email_message.h"

#include <string>

namespace crashnote::send {

// Through `xdg-email`: each attachment that exists travels under its shown
// name. The client reads the files after `xdg-email` returned, so they are
// copied into a folder of this user that stays for it. A failure is the
// warning eeEmailMAPIError; false then.
bool sendThroughEmailClient(const EmailMessage &message, const OptionValues &options);

// Through `xdg-open` and a "mailto:" address whose body is `body`, three line
// breaks and `reportText`. True when the handler opened it; otherwise the
// warning eeEmailShellError.
bool sendThroughMailto(const std::string &recipients, const std::string &subject, const std::string &body,
                       const std::string &reportText, const OptionValues &options);

// "mailto:<recipients>?Subject=<subject>&Body=<body>", subject and body as
// UTF-8 with every byte but "-", digits and ASCII letters percent-encoded.
std::string mailtoAddress(const std::string &recipients, const std::string &subject, const std::string &body);

}  // namespace crashnote::send
