#include "src/crashreport/send/email_delivery.h"

#include "src/crashreport/processing/environment.h"
#include "src/crashreport/send/delivery_events.h"
#include "src/crashreport/send/email_client.h"
#include "src/crashreport/send/smtp/smtp.h"

namespace crashnote::send {

namespace {

// The options are read afresh for each attempt: a handler of the error
// event may have changed them before it asked for another.
EmailMessage messageFor(const ProcessingContext &ctx, const EmailInput &input) {
  const OptionValues &o = ctx.options;
  EmailMessage message{expandEnvironment(o.emailRecipients), expandEnvironment(o.emailSubject),
                       expandEnvironment(o.emailBody), input.attachments, input.shownName};
  if (o.reportInEmailBody) message.body += "\r\n\r\n\r\n" + input.textToSend.toStdString();
  return message;
}

bool attempt(ProcessingContext &ctx, const EmailInput &input) {
  const EmailMessage message = messageFor(ctx, input);
  const std::uint8_t mode = ctx.options.emailMode;
  if (mode == 2 || mode == 3) return sendBySmtp(ctx, message, mode == 3);
  if (sendThroughEmailClient(message, ctx.options)) return true;
  // "mailto:" adds the report itself to the configured body.
  return sendThroughMailto(message.recipients, message.subject, expandEnvironment(ctx.options.emailBody),
                           ctx.record.reportText.toStdString(), ctx.options);
}

}  // namespace

bool sendByEmail(ProcessingContext &ctx, const EmailInput &input) {
  return withDeliveryEvents(ctx, atSendingEmail, atSentEmail, [&] { return attempt(ctx, input); });
}

}  // namespace crashnote::send
