#pragma once

// The text of one SMTP message, as the DATA command sends it: headers, the
// text part and one Base64 part per attachment.

#include "src/crashreport/send/email_message.h"

#include <QDateTime>
#include <string>

namespace crashnote::send::smtp {

inline constexpr const char *kBoundary = "=_xcjvnxkbhvfkxzhfdbvzldjhfv";

// Each run of characters below 32 becomes one blank.
std::string cleanValue(const std::string &value);

// The From header's value: the sender address as written when it names
// itself (a double quote or "<"), else "\"<display name>\" <address>".
std::string fromValue(const std::string &senderAddress, const std::string &displayName);
// The address MAIL FROM gives: the part in angle brackets after
// "\" <", else the whole From value.
std::string envelopeAddress(const std::string &from);

struct MessageHeader {
  QDateTime date;
  std::string from;
  std::string subject;
  std::string recipient;
  std::uint64_t uptimeMs = 0;  // for the Message-ID
};

// The message text up to the closing boundary's line, without the final
// ".": lone line breaks become CR LF and a "." that starts a line is
// doubled, so that no line of the report can end the message early.
std::string messageText(const MessageHeader &header, const std::string &body, const std::vector<QString> &attachments,
                        const ShownName &shownName);

// Dot-stuffing and CR LF line breaks for the whole text.
std::string transparentText(const std::string &text);

// The file's bytes in Base64, in lines of 80 characters each followed by
// CR LF; a shorter last line has none.
std::string base64Lines(const QByteArray &bytes);

}  // namespace crashnote::send::smtp
