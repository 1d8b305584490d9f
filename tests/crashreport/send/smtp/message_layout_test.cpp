// The SMTP message text byte for byte: headers, the text part, the Base64
// attachment parts and the transparency that keeps a "." line of the report
// from ending the message.

#include "src/crashreport/send/smtp/message_layout.h"

#include "src/crashreport/report/layout/date_format.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace crashnote::send;
using namespace crashnote::send::smtp;

namespace {

// Writes the bytes into the folder under that name and returns the full path. A failed open counts
// as a non-fatal test failure, and the path is still returned.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content) {
  QFile file(dir.filePath(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  return file.fileName();
}

// Prefixes "Shown_" to the file's base name, so the expected text can tell the shown name in name=
// and filename= apart from the path on disk.
const ShownName kShown = [](const QString &path) { return QStringLiteral("Shown_") + QFileInfo(path).fileName(); };

// The attachment list also holds a missing file and a blank "  " entry; neither gets a part, so
// only the PNG and the log follow, in list order. The mixed-case ".PnG" still yields image/png.
TEST(SmtpMessage, IsLaidOutByteForByte) {
  QTemporaryDir dir;
  const QString png = writeFile(dir, "tela.PnG", "PNG!");
  const QString log = writeFile(dir, "log.cnl", QByteArray(60, 'x'));  // 80 Base64 characters exactly
  const QDateTime date = QDateTime::fromSecsSinceEpoch(1800000000);
  // Fields in order: date, sender, subject, recipient, id. The subject's "\r\n\t" run comes out as
  // one space, the recipient gets angle brackets, and the id becomes the Message-ID's local part.
  const MessageHeader header{date, "\"Maria\" <maria@farmacia.com.br>", "Erro\r\n\tgrave", "suporte@x.com", 123456};
  const std::string text = messageText(header, "Corpo", {png, dir.filePath("missing.txt"), "  ", log}, kShown);
  // Each part after the text starts with a CRLF before its boundary line. The 60-byte log fills
  // exactly one 80-character line, so its own line break plus the part's closing CRLF give two
  // breaks before the final boundary with its trailing "--".
  const std::string expected = "Date: " + crashnote::report::formatReportDate(date).toStdString() +
                               "\r\n"
                               "From: \"Maria\" <maria@farmacia.com.br>\r\n"
                               "Subject: Erro grave\r\n"
                               "To: <suporte@x.com>\r\n"
                               "Content-Type: multipart/mixed; boundary=\"=_xcjvnxkbhvfkxzhfdbvzldjhfv\";\r\n"
                               "MIME-Version: 1.0\r\n"
                               "Message-ID: <123456@crashnote.veldorin>\r\n"
                               "\r\n"
                               "This is a multi-part message in MIME format\r\n"
                               "\r\n"
                               "--=_xcjvnxkbhvfkxzhfdbvzldjhfv\r\n"
                               "Content-Type: text/plain\r\n"
                               "Content-Transfer-Encoding: 7bit\r\n"
                               "\r\n"
                               "Corpo\r\n"
                               "\r\n--=_xcjvnxkbhvfkxzhfdbvzldjhfv\r\n"
                               "Content-Type: image/png;\r\n"
                               "        name=\"Shown_tela.PnG\"\r\n"
                               "Content-Transfer-Encoding: base64\r\n"
                               "Content-Disposition: attachment;\r\n"
                               "        filename=\"Shown_tela.PnG\"\r\n"
                               "\r\n"
                               "UE5HIQ==\r\n"
                               "\r\n--=_xcjvnxkbhvfkxzhfdbvzldjhfv\r\n"
                               "Content-Type: application/octet-stream;\r\n"
                               "        name=\"Shown_log.cnl\"\r\n"
                               "Content-Transfer-Encoding: base64\r\n"
                               "Content-Disposition: attachment;\r\n"
                               "        filename=\"Shown_log.cnl\"\r\n"
                               "\r\n" +
                               QByteArray(60, 'x').toBase64().toStdString() +
                               "\r\n"
                               "\r\n"
                               "--=_xcjvnxkbhvfkxzhfdbvzldjhfv--\r\n";
  EXPECT_EQ(text, expected);
}

// 150 bytes encode to 200 characters, cut as 80 + 80 + 40. The last, partial line carries no line
// break, while 120 bytes give two full lines, each ended by CRLF. Empty input gives empty output.
TEST(SmtpMessage, Base64LinesHoldEightyCharacters) {
  const QByteArray bytes(150, '\xA5');  // 200 characters: two full lines and 40
  const std::string lines = base64Lines(bytes);
  const std::string encoded = bytes.toBase64().toStdString();
  EXPECT_EQ(lines, encoded.substr(0, 80) + "\r\n" + encoded.substr(80, 80) + "\r\n" + encoded.substr(160));
  EXPECT_EQ(base64Lines(QByteArray(120, 'a')),
            QByteArray(120, 'a').toBase64().toStdString().insert(80, "\r\n") + "\r\n")
      << "a file of exactly 80·n characters ends with a line break";
  EXPECT_EQ(base64Lines({}), "");
}

// A report line holding "." alone would end the DATA text early; lone line
// breaks are no SMTP line breaks.
TEST(SmtpMessage, TheTextIsTransparentAndHasCrLfLineBreaks) {
  // Each lone "\n" or "\r" becomes CRLF, and a line starting with "." gets one more dot, so "..d"
  // becomes "...d". A dot inside or at the end of a line is left alone.
  struct Case {
    std::string in, out;
  } cases[] = {
      {".", ".."},
      {"a\r\n.\r\nQUIT\r\n", "a\r\n..\r\nQUIT\r\n"},
      {"a\n.b\r.c\r\n..d", "a\r\n..b\r\n..c\r\n...d"},
      {"a.b\r\n x.", "a.b\r\n x."},
      {"\n\n", "\r\n\r\n"},
  };
  for (const Case &c : cases) EXPECT_EQ(transparentText(c.in), c.out) << c.in;
  // The body passed to messageText goes through the same transparency: "um\n.\ndois" turns up with
  // CRLF breaks and the lone dot doubled.
  const std::string text = messageText({QDateTime::currentDateTime(), "a@b", "s", "r@x", 1}, "um\n.\ndois", {}, kShown);
  EXPECT_NE(text.find("\r\num\r\n..\r\ndois\r\n"), std::string::npos) << text;
}

// A bare address gets the quoted name put before it. A value that already has a quoted name is
// kept, and the envelope takes what is inside its angle brackets. An unquoted name with brackets
// is kept whole in both places. The CRLF in the last case collapses to a space, so no header can
// be injected.
TEST(SmtpMessage, FromValueAndEnvelopeAddress) {
  struct Case {
    std::string sender, from, envelope;
  } cases[] = {
      {"crashnote@farmacia.com.br", "\"Maria Souza\" <crashnote@farmacia.com.br>", "crashnote@farmacia.com.br"},
      {"\"Suporte\" <suporte@x.com>", "\"Suporte\" <suporte@x.com>", "suporte@x.com"},
      {"Suporte <suporte@x.com>", "Suporte <suporte@x.com>", "Suporte <suporte@x.com>"},
      {"a@b\r\nBcc: c@d", "\"Maria Souza\" <a@b Bcc: c@d>", "a@b Bcc: c@d"},
  };
  for (const Case &c : cases) {
    const std::string from = fromValue(c.sender, "Maria Souza");
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(envelopeAddress(from), c.envelope);
  }
  // Each run of control characters, tab included, becomes one space: "\x01\x02" before a space
  // gives two spaces, and the trailing "\x1f" gives one.
  EXPECT_EQ(cleanValue("a\x01\x02 b\tc\x1f"), "a  b c ");
}

}  // namespace
