/*
 * Builds the text the DATA command sends: messageText writes headers, the plain text part and one
 * Base64 part per readable attachment between boundaries, then passes the whole text through
 * transparentText. cleanValue keeps control characters out of header values, fromValue composes
 * the From header and envelopeAddress takes the MAIL FROM address back out of it.
 */
#include "src/crashreport/send/smtp/message_layout.h"

#include "src/crashreport/report/layout/date_format.h"

#include <QFile>
#include <QFileInfo>

namespace crashnote::send::smtp {

namespace {

constexpr std::size_t kBase64LineLength = 80;
// The domain of our Message-IDs.
constexpr const char *kMessageIdDomain = "crashnote.veldorin";

void appendBase64Lines(std::string &text, const QByteArray &bytes) {
  const QByteArray encoded = bytes.toBase64();
  // Room for the encoded text plus a CR LF for each full line.
  text.reserve(text.size() + std::size_t(encoded.size()) + std::size_t(encoded.size()) / kBase64LineLength * 2 + 2);
  for (qsizetype at = 0; at < encoded.size(); at += qsizetype(kBase64LineLength)) {
    const qsizetype length = std::min<qsizetype>(kBase64LineLength, encoded.size() - at);
    text.append(encoded.constData() + at, std::size_t(length));
    // 200 encoded characters give 80 plus CR LF, 80 plus CR LF, then 40 with no break; a length
    // that is a multiple of 80 ends with CR LF.
    if (std::size_t(length) == kBase64LineLength) text += "\r\n";
  }
}

void appendAttachmentPart(std::string &text, const QByteArray &content, const std::string &contentType,
                          const std::string &shown) {
  // The name and filename parameters are folded onto continuation lines that start with blanks.
  text += std::string("\r\n--") + kBoundary + "\r\nContent-Type: " + contentType + ";\r\n";
  text += "        name=\"" + shown + "\"\r\n";
  text += "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment;\r\n";
  text += "        filename=\"" + shown + "\"\r\n\r\n";
  appendBase64Lines(text, content);
  text += "\r\n";
}

}  // namespace

std::string cleanValue(const std::string &value) {
  std::string clean;
  bool inRun = false;
  for (const char c : value) {
    const bool control = static_cast<unsigned char>(c) < 32;
    // "a\r\nb" becomes "a b" and "\tx" becomes " x"; bytes of 128 and above are kept, since the
    // test is on the unsigned value.
    if (control && !inRun) clean += ' ';
    if (!control) clean += c;
    inRun = control;
  }
  return clean;
}

std::string fromValue(const std::string &senderAddress, const std::string &displayName) {
  const std::string address = cleanValue(senderAddress);
  // An address that already holds a quote or an angle bracket is taken as the complete From value.
  if (address.find_first_of("\"<") != std::string::npos) return address;
  return "\"" + cleanValue(displayName) + "\" <" + address + ">";
}

std::string envelopeAddress(const std::string &from) {
  const std::size_t marker = from.find("\" <");
  if (marker == std::string::npos) return from;
  const std::string rest = from.substr(marker + 3);
  return rest.empty() ? rest : rest.substr(0, rest.size() - 1);
}

std::string base64Lines(const QByteArray &bytes) {
  std::string lines;
  appendBase64Lines(lines, bytes);
  return lines;
}

std::string transparentText(const std::string &text) {
  std::string out;
  out.reserve(text.size() + text.size() / 64 + 8);
  std::size_t at = 0;
  while (at < text.size()) {
    // One line: its "." doubled at the start, its break written as CR LF.
    if (text[at] == '.') out += '.';
    // A lone CR, a lone LF and a CR LF each end a line: "a\n.b" becomes "a\r\n..b".
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    out.append(text, at, end - at);
    // A text ending in a line break also stops here on the next pass, after its CR LF, once at
    // reaches the size.
    if (end == text.size()) break;
    out += "\r\n";
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return out;
}

std::string messageText(const MessageHeader &header, const std::string &body, const std::vector<QString> &attachments,
                        const ShownName &shownName) {
  std::string text = "Date: " + report::formatReportDate(header.date).toStdString() + "\r\n";
  text += "From: " + header.from + "\r\n";
  text += "Subject: " + cleanValue(header.subject) + "\r\n";
  text += "To: <" + cleanValue(header.recipient) + ">\r\n";
  text += std::string("Content-Type: multipart/mixed; boundary=\"") + kBoundary + "\";\r\nMIME-Version: 1.0\r\n";
  // The uptime in milliseconds is the Message-ID's local part.
  text += "Message-ID: <" + std::to_string(header.uptimeMs) + "@" + kMessageIdDomain + ">\r\n\r\n";
  text += std::string("This is a multi-part message in MIME format\r\n\r\n--") + kBoundary +
          "\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: 7bit\r\n\r\n";
  text += body + "\r\n";
  for (const QString &path : attachments) {
    // Blank paths, non-files and files that cannot be opened are left out without an error.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile()) continue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    // The suffix alone decides the content type, in any letter case.
    const bool png = QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
    appendAttachmentPart(text, file.readAll(), png ? "image/png" : "application/octet-stream",
                         shownName(path).toStdString());
  }
  text += std::string("--") + kBoundary + "--\r\n";
  // Stuffing runs over the whole message, so the body's lone line breaks become CR LF along with
  // every other line.
  return transparentText(text);
}

}  // namespace crashnote::send::smtp
