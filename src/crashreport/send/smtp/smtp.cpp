/*
 * Sends a report as e-mail over SMTP, with one connection and one message for each recipient. The
 * connection goes to the configured server or, in mail-exchanger mode, to the host that DNS names
 * for that recipient. sendBySmtp builds the server settings and drives the progress dialog.
 * sendOneMessage runs the dialogue from the greeting to DATA, and logs in first whenever a user or
 * password is set. Each failure becomes a delivery warning, and the result is true once any
 * recipient got the message.
 */
#include "src/crashreport/send/smtp/smtp.h"

#include "src/crashreport/dialogs/send_progress.h"
#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/processing/environment.h"
#include "src/crashreport/send/delivery_warning.h"
#include "src/crashreport/send/recipient_list.h"
#include "src/crashreport/send/smtp/client_smtp.h"
#include "src/crashreport/send/smtp/message_layout.h"
#include "src/crashreport/send/smtp/mx_lookup.h"
#include "src/crashreport/send/smtp/sender_name.h"
#include "src/crashreport/send/trusted_certificates.h"

#include <QByteArray>
#include <sstream>
#include <time.h>

namespace crashnote::send {

namespace {

using smtp::TCrashNoteClientSMTP;

// Time-out in milliseconds, used both for the connection and for the mail-exchanger lookup.
constexpr int kTimeoutMs = 30000;
// Text numbers handed to progress.step as each phase begins.
constexpr int kResolvingText = 112, kConnectingText = 114, kConnectedText = 115, kSendingText = 116;

struct Server {
  std::string host;
  std::uint16_t port;
  std::string user;
  std::string password;
};

// Milliseconds on the boot-time clock, which also counts time spent suspended; 12 s and 345678901
// ns give 12345. The value goes into the message header.
std::uint64_t millisecondsSinceBoot() {
  timespec now{};
  ::clock_gettime(CLOCK_BOOTTIME, &now);
  return std::uint64_t(now.tv_sec) * 1000 + std::uint64_t(now.tv_nsec) / 1000000;
}

std::string base64(const std::string &text) { return QByteArray::fromStdString(text).toBase64().toStdString(); }

bool offersStartTls(const std::string &ehloReply) {
  // Each line names one extension after its code and separator.
  std::istringstream lines(ehloReply);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 4) continue;
    // Dropping four characters skips the code and its separator, so "250-starttls\r", once trimmed
    // and upper-cased, gives STARTTLS; shorter lines, such as an empty last line, are skipped
    // above.
    QByteArray extension = QByteArray::fromStdString(line.substr(4)).trimmed().toUpper();
    if (extension == "STARTTLS") return true;
  }
  return false;
}

// The login dialogue; the password goes over TLS whenever the server
// offers it.
void logIn(TCrashNoteClientSMTP &client, const Server &server) {
  const std::string ehlo = "EHLO " + smtp::localHostName();
  if (offersStartTls(client.command(ehlo, {250}))) {
    client.command("STARTTLS", {220});
    client.startTls(testCaFile());
    // SMTP discards what was learnt before STARTTLS, so EHLO is sent again over the encrypted
    // channel.
    client.command(ehlo, {250});
  }
  client.command("RSET", {250});
  client.command("AUTH LOGIN", {334});
  client.command(base64(server.user), {334});
  // AUTH LOGIN takes the user and then the password, each base64-encoded as the answer to a 334
  // prompt; 235 means they were accepted. The third argument is eight asterisks rather than
  // anything derived from the password.
  client.command(base64(server.password), {235}, std::string(8, '*'));
}

// Step E: one message to one recipient; false after its warning.
bool sendOneMessage(ProcessingContext &ctx, dialogs::SendProgress &progress, const Server &server,
                    const EmailMessage &message, const std::string &recipient) {
  try {
    progress.step(kConnectingText);
    TCrashNoteClientSMTP client(server.host, server.port, kTimeoutMs);
    client.connectExpecting({220});
    const std::string from = smtp::fromValue(expandEnvironment(ctx.options.senderAddress), smtp::senderDisplayName());
    const smtp::MessageHeader header{QDateTime::currentDateTime(), from, message.subject, recipient,
                                     millisecondsSinceBoot()};
    std::string text = smtp::messageText(header, message.body, message.attachments, message.shownName);
    // The lone dot ends the DATA section, so a single command both sends the message and waits for
    // the final 250.
    text += ".";
    progress.step(kConnectedText);
    // A login is tried when either a user or a password is set. Mail-exchanger mode clears both,
    // so it always takes the HELO branch.
    if (!server.user.empty() || !server.password.empty())
      logIn(client, server);
    else {
      client.command("HELO " + smtp::localHostName(), {250});
      client.command("RSET", {250});
    }
    client.command("MAIL FROM:<" + smtp::envelopeAddress(from) + ">", {250});
    progress.step(kSendingText);
    // 251 also counts as accepted; it is the server's answer for a recipient it will forward to.
    client.command("RCPT TO:<" + smtp::cleanValue(recipient) + ">", {250, 251});
    client.command("DATA", {354});
    // The last percentage shown; -1 makes the first callback report even 0.
    int shown = -1;
    client.setSentCallback([&](std::size_t position, std::size_t total) {
      // Example: 512 of 2048 bytes gives 25, and later repeats of 25 are not passed on.
      const int percent = int(position * 100 / total);
      if (percent != shown) progress.percent(shown = percent);
    });
    client.command(std::move(text), {250});
    // Released without QUIT.
    client.disconnect();
    return true;
  } catch (const std::exception &e) {
    // Any exception from connecting, TLS or a reply code ends only this recipient, and the loop in
    // sendBySmtp goes on to the next one.
    reportDeliveryWarning(ctx, progress, eeEmailSMTPError, std::string("[SMTP] ") + e.what());
    return false;
  }
}

}  // namespace

bool sendBySmtp(ProcessingContext &ctx, const EmailMessage &message, bool toMailExchangers) {
  // Subject and body come expanded already.
  const OptionValues &o = ctx.options;
  const std::vector<std::string> recipients = recipientList(message.recipients);
  dialogs::SendProgress progress(ctx);
  bool sent = false;
  for (std::size_t i = 0; i < recipients.size(); ++i) {
    progress.message(int(i + 1), int(recipients.size()));
    progress.percent(0);
    // Rebuilt for every recipient, because mail-exchanger mode overwrites the host and clears the
    // credentials.
    Server server{expandEnvironment(o.smtpHost), o.smtpPort, expandEnvironment(o.smtpUser),
                  expandEnvironment(o.smtpPassword)};
    if (toMailExchangers) {
      progress.step(kResolvingText);
      try {
        // Only the host changes here; the port stays the configured one.
        server.host = smtp::resolveMailExchanger(recipients[i], kTimeoutMs);
      } catch (const ECrashNoteSocketError &e) {
        reportDeliveryWarning(ctx, progress, eeEmailSMTPError, std::string("[SMTP] ") + e.what());
        // A failed lookup ends the whole sending at once with false, without trying the remaining
        // recipients and whatever earlier ones received.
        return false;
      }
      server.user.clear();
      server.password.clear();
    }
    // sent stays true once any message has gone out, even if later ones fail.
    if (sendOneMessage(ctx, progress, server, message, recipients[i])) sent = true;
  }
  return sent;
}

}  // namespace crashnote::send
