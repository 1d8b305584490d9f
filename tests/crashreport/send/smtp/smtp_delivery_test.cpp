// E-mail modes 2 and 3 in the process: what aiosmtpd receives byte for
// byte, one connection per recipient, the login in clear and over
// STARTTLS, refused replies as warnings, and the mail exchangers that
// dnsmasq names.

#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/send/smtp/dns_servers.h"
#include "src/crashreport/send/smtp/message_layout.h"
#include "src/crashreport/send/smtp/sender_name.h"
#include "src/crashreport/send/smtp/smtp.h"
#include "tests/crashreport/send/smtp/smtp_peers.h"
#include "tests/crashreport/support/scoped_environment.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <regex>
#include <set>

using namespace crashnote;
using namespace crashnote::send;
using crashnote::test::DnsServer;
using crashnote::test::ReceivedMessage;
using crashnote::test::SmtpServer;
using crashnote::test::TestCertificates;

namespace {

// An envelope that does not parse gives an empty object, so every field check on it then fails.
QJsonObject envelopeOf(const ReceivedMessage &message) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(message.envelope)).object();
}

// The Date and Message-ID values, which depend on the moment, as fixed marks.
std::string withoutMoment(const std::string &text) {
  // The Message-ID digits become ID, so "<12345@" turns into "<ID@". The Date mark uses ^, which
  // std::regex anchors only at the start of the whole text by default, so it applies only when the
  // text begins with the Date header.
  return std::regex_replace(std::regex_replace(text, std::regex("\r\nMessage-ID: <[0-9]+@"), "\r\nMessage-ID: <ID@"),
                            std::regex("^Date: [^\r]*"), "Date: DATE");
}

// The text the server keeps: dot-stuffing removed again.
std::string unstuffed(std::string text) {
  // Each CRLF followed by two dots loses one dot, and the search resumes past the dot that is
  // kept. For example, "a\r\n..\r\nb" becomes "a\r\n.\r\nb". A dot at the very start of the text
  // is left as it is.
  for (std::size_t at = 0; (at = text.find("\r\n..", at)) != std::string::npos; at += 3) text.erase(at + 2, 1);
  return text;
}

class SmtpDelivery : public testing::Test {
 protected:
  SmtpDelivery() : ctx_(exception_) {
    ctx_.options.senderAddress = "crashnote@farmacia.test";
    ctx_.options.smtpHost = "127.0.0.1";
    // The record reads its options through this pointer into the same context.
    ctx_.record.options = &ctx_.options;
    // The zero bytes and the 0xff byte make the content binary, and the first test checks its
    // base64 form against them byte for byte.
    attachment_ = writeFile("pedido.bin", QByteArray(3000, '\0') + "fim\xff");
    screenshot_ = writeFile("Tela.PNG", "\x89PNG\r\n\x1a\n");
    // The body holds a line with a lone dot and a QUIT line, which must arrive as text. shownName
    // gives each attachment the name BugReport_ plus its file name.
    message_ = {" ana@farmacia.test;bia@filial.test,, caio@matriz.test ",
                "Erro no cadastro",
                "Relatório:\r\n.\r\nQUIT\r\nfim",
                {attachment_, screenshot_, dir_.filePath("nada.txt")},
                [](const QString &path) { return QStringLiteral("BugReport_") + QFileInfo(path).fileName(); }};
    // Tests read their result from lastWarning, so any warning left by an earlier test is cleared
    // first.
    clearLastWarning();
  }
  // Restores the DNS server list that the mode-three test replaces, so later tests do not query a
  // dnsmasq that has stopped.
  ~SmtpDelivery() override { smtp::replaceDnsServers(std::nullopt); }

  QString writeFile(const QString &name, const QByteArray &content) {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
  }

  // Only the port changes; the host stays as the fixture or the test set it.
  void useServer(const SmtpServer &server) { ctx_.options.smtpPort = std::uint16_t(server.port()); }

  // A STARTTLS server trusted through CRASHNOTE_CA_FILE, reached as
  // "localhost" with a login configured, for one recipient.
  std::unique_ptr<SmtpServer> startTlsServerWithLogin(const TestCertificates &certificates) {
    // The scoped environment restores CRASHNOTE_CA_FILE when the fixture ends.
    environment_.set("CRASHNOTE_CA_FILE", QByteArray::fromStdString(certificates.caFile().string()));
    auto server = std::make_unique<SmtpServer>("starttls", certificates.certificate(), certificates.key());
    useServer(*server);
    ctx_.options.smtpHost = "localhost";
    ctx_.options.smtpUser = "farmacia";
    ctx_.options.smtpPassword = "s3nha!";
    message_.recipients = "ana@farmacia.test";
    return server;
  }

  QTemporaryDir dir_;
  CaughtException exception_;
  ProcessingContext ctx_;
  QString attachment_, screenshot_;
  EmailMessage message_;
  crashnote::test::ScopedEnvironment environment_;
};

TEST_F(SmtpDelivery, EachRecipientGetsTheMessageOnAConnectionOfItsOwn) {
  SmtpServer server("plain");
  ASSERT_NE(server.port(), 0) << server.output();
  useServer(server);
  // The server numbers its files in arrival order, and the loop below expects the recipients in
  // the order of the list.
  ASSERT_TRUE(sendBySmtp(ctx_, message_, false)) << lastWarning().message;
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 3u);
  const std::string from = "\"" + smtp::senderDisplayName() + "\" <crashnote@farmacia.test>";
  std::set<int> ports;
  const char *recipients[] = {"ana@farmacia.test", "bia@filial.test", "caio@matriz.test"};
  for (std::size_t i = 0; i < 3; ++i) {
    const QJsonObject envelope = envelopeOf(received[i]);
    EXPECT_EQ(envelope["from"].toString(), "crashnote@farmacia.test");
    EXPECT_EQ(envelope["to"].toArray(), QJsonArray{recipients[i]});
    EXPECT_EQ(envelope["greeting"].toString(), "HELO") << "no login, no EHLO";
    ports.insert(envelope["peer_port"].toInt());
    // The expected text comes from the same layout function with the current time and is unstuffed
    // to match what the server stores. withoutMoment then hides the Date and Message-ID values.
    const std::string expected =
        unstuffed(smtp::messageText({QDateTime::currentDateTime(), from, message_.subject, recipients[i], 0},
                                    message_.body, message_.attachments, message_.shownName));
    EXPECT_EQ(withoutMoment(received[i].data), withoutMoment(expected));
  }
  // Distinct peer ports mean distinct TCP connections.
  EXPECT_EQ(ports.size(), 3u) << "three connections";
  const std::string &data = received[0].data;
  EXPECT_NE(data.find("\r\nRelatório:\r\n.\r\nQUIT\r\nfim\r\n"), std::string::npos) << "the \".\" line arrives whole";
  EXPECT_NE(data.find("Content-Type: image/png;\r\n        name=\"BugReport_Tela.PNG\""), std::string::npos);
  // The attachment decodes to the file, from lines of 80 characters.
  const std::size_t start = data.find("filename=\"BugReport_pedido.bin\"\r\n\r\n") + 35;
  // The start position, set above, skips the 35 characters of the filename line and its blank
  // line. The base64 text runs up to the blank line before the boundary.
  const std::string base64 = data.substr(start, data.find("\r\n\r\n--", start) - start);
  std::smatch line;
  // Every full line is 80 characters ending in CRLF, and a last line of 1 to 80 characters ends
  // the text. The 3004 bytes give 4008 characters: 50 full lines and 8 more.
  EXPECT_TRUE(std::regex_match(base64, std::regex("([A-Za-z0-9+/]{80}\r\n)+[A-Za-z0-9+/=]{1,80}")));
  EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(base64)), QByteArray(3000, '\0') + "fim\xff");
}

TEST_F(SmtpDelivery, LogsInWithEhloAndKeepsThePasswordOutOfTheWarning) {
  SmtpServer server("auth");
  ASSERT_NE(server.port(), 0) << server.output();
  useServer(server);
  message_.recipients = "ana@farmacia.test";
  ctx_.options.smtpUser = "farmacia";
  ctx_.options.smtpPassword = "s3nha!";
  ASSERT_TRUE(sendBySmtp(ctx_, message_, false)) << lastWarning().message;
  ASSERT_EQ(server.messages().size(), 1u);
  const QJsonObject envelope = envelopeOf(server.messages()[0]);
  EXPECT_EQ(envelope["greeting"].toString(), "EHLO");
  EXPECT_EQ(envelope["login"].toObject()["user"].toString(), "farmacia");

  // A wrong password makes the server refuse the login, and the warning then holds the socket log
  // with the password line masked.
  ctx_.options.smtpPassword = "errada";
  EXPECT_FALSE(sendBySmtp(ctx_, message_, false));
  EXPECT_EQ(lastWarning().code, eeEmailSMTPError);
  const std::string warning = lastWarning().message;
  EXPECT_TRUE(warning.starts_with("[SMTP] Connected to 127.0.0.1 port ")) << warning;
  EXPECT_NE(warning.find("\r\nAUTH LOGIN\r\n334 "), std::string::npos) << warning;
  EXPECT_NE(warning.find("\r\nZmFybWFjaWE=\r\n334 "), std::string::npos) << "the user is shown: " << warning;
  EXPECT_EQ(warning.find("ZXJyYWRh"), std::string::npos) << "never the password: " << warning;
  EXPECT_NE(warning.find("\r\n********\r\n535 "), std::string::npos) << warning;
}

TEST_F(SmtpDelivery, ThePasswordGoesOverTlsWhenTheServerOffersIt) {
  TestCertificates certificates;
  ASSERT_TRUE(certificates.made());
  // The helper sets the CA, the localhost host, the login and the single recipient.
  const auto server = startTlsServerWithLogin(certificates);
  ASSERT_NE(server->port(), 0) << server->output();
  ASSERT_TRUE(sendBySmtp(ctx_, message_, false)) << lastWarning().message;
  ASSERT_EQ(server->messages().size(), 1u);
  const QJsonObject envelope = envelopeOf(server->messages()[0]);
  // login.tls shows that AUTH came only after STARTTLS.
  EXPECT_TRUE(envelope["login"].toObject()["tls"].toBool());
  EXPECT_TRUE(envelope["tls"].toBool());
}

TEST_F(SmtpDelivery, ACertificateForAnotherNameIsRefusedBeforeTheLogin) {
  TestCertificates certificates("correio.outro.test");
  // The certificate names another host, so its check against localhost fails right after STARTTLS
  // and before any AUTH. No message reaches the server.
  ASSERT_TRUE(certificates.made());
  const auto server = startTlsServerWithLogin(certificates);
  ASSERT_NE(server->port(), 0) << server->output();
  EXPECT_FALSE(sendBySmtp(ctx_, message_, false));
  EXPECT_TRUE(lastWarning().message.starts_with("[SMTP] TLS error: ")) << lastWarning().message;
  EXPECT_NE(lastWarning().message.find("STARTTLS\r\n220 "), std::string::npos) << lastWarning().message;
  EXPECT_TRUE(server->messages().empty());
}

TEST_F(SmtpDelivery, A451ToRcptFailsEveryMessageWithTheSocketLog) {
  SmtpServer server("rcpt451");
  ASSERT_NE(server.port(), 0) << server.output();
  useServer(server);
  // Every recipient is refused. The warning kept is the last one, for caio, and its log shows the
  // RSET sent before MAIL FROM.
  EXPECT_FALSE(sendBySmtp(ctx_, message_, false));
  EXPECT_EQ(lastWarning().code, eeEmailSMTPError);
  const std::string warning = lastWarning().message;
  EXPECT_TRUE(
      std::regex_match(warning, std::regex("\\[SMTP\\] Connected to 127\\.0\\.0\\.1 port [0-9]+\r\n220 [^\r]*\r\n"
                                           "HELO [^\r]*\r\n250 [^\r]*\r\nRSET\r\n250 [^\r]*\r\n"
                                           "MAIL FROM:<crashnote@farmacia\\.test>\r\n250 [^\r]*\r\n"
                                           "RCPT TO:<caio@matriz\\.test>\r\n451 4\\.3\\.0 Try again later\r\n")))
      << warning;
}

TEST_F(SmtpDelivery, ModeThreeDeliversToTheExchangerThatDnsNames) {
  SmtpServer server("plain");
  ASSERT_NE(server.port(), 0) << server.output();
  useServer(server);
  DnsServer dns({"farmacia.test,localhost,10", "filial.test,127.0.0.1,5"});
  ASSERT_TRUE(dns.running());
  // The fixture's destructor undoes this replacement.
  smtp::replaceDnsServers(std::vector<smtp::DnsServer>{{"127.0.0.1", std::uint16_t(dns.port())}});
  ctx_.options.smtpHost = "192.0.2.1";  // never used in mode 3
  ctx_.options.smtpUser = "farmacia";   // nor a login
  message_.recipients = "ana@farmacia.test;bia@filial.test";
  ASSERT_TRUE(sendBySmtp(ctx_, message_, true)) << lastWarning().message;
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(envelopeOf(received[1])["to"].toArray(), QJsonArray{"bia@filial.test"});
  EXPECT_EQ(envelopeOf(received[1])["greeting"].toString(), "HELO");

  // A domain without an exchanger ends all sending, whatever went before.
  message_.recipients = "ana@farmacia.test;caio@semmx.test;bia@filial.test";
  EXPECT_FALSE(sendBySmtp(ctx_, message_, true));
  EXPECT_EQ(lastWarning().code, eeEmailSMTPError);
  EXPECT_EQ(lastWarning().message, "[SMTP] Cannot resolve the \"semmx.test\" MX record.");
  // Three messages in all: the two from the first sending and ana's from the second, which stopped
  // at semmx.test before reaching bia.
  EXPECT_EQ(server.messages().size(), 3u);
}

}  // namespace
