// The SMTP client against aiosmtpd on loopback: replies read to their last
// line, the time-out, refused codes with the socket log, a peer that went
// away.

#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/send/smtp/client_smtp.h"
#include "tests/crashreport/send/smtp/smtp_peers.h"

#include <gtest/gtest.h>

using namespace crashnote;
using namespace crashnote::send::smtp;
using crashnote::test::SmtpServer;
using crashnote::test::TestCertificates;

namespace {

std::string connectedLine(int port) { return "Connected to 127.0.0.1 port " + std::to_string(port) + "\r\n"; }

// What the command raised; empty when it raised nothing.
template <typename Call>
std::string errorOf(Call call) {
  try {
    call();
  } catch (const ECrashNoteSocketError &e) {
    return e.what();
  }
  return {};
}

TEST(SmtpClient, AReplyIsReadToItsLastLineAndJudgedByItsFirst) {
  SmtpServer server("continuation");
  ASSERT_NE(server.port(), 0) << server.output();
  TCrashNoteClientSMTP client("127.0.0.1", std::uint16_t(server.port()), 30000);
  client.connectExpecting({220});
  client.command("HELO caixa", {250});
  client.command("MAIL FROM:<a@farmacia.test>", {250});
  // The second line comes later: the reply is read until it.
  EXPECT_EQ(client.command("RCPT TO:<b@farmacia.test>", {250}), "250-Recipient noted\r\n250 OK\r\n");
  client.command("DATA", {354});
  client.command("Subject: x\r\n\r\nok\r\n.", {250});
  EXPECT_TRUE(client.socketLog().starts_with(connectedLine(server.port()) + "220 ")) << client.socketLog();
  EXPECT_NE(client.socketLog().find("\r\nRCPT TO:<b@farmacia.test>\r\n250-Recipient noted\r\n250 OK\r\nDATA\r\n354"),
            std::string::npos)
      << client.socketLog();
  ASSERT_EQ(server.messages().size(), 1u);
}

TEST(SmtpClient, CompleteReplies) {
  const std::pair<const char *, bool> cases[] = {
      {"250 OK\r\n", true},
      {"250\r\n", true},
      {"250-a\r\n250 b\r\n", true},
      {"250-a\r\n", false},
      {"250 OK", false},
      {"250-a\r\n250 b", false},
      {"", false},
      {"hello\r\n", false},
      {"250-a\r\n25", false},
      {"354 go ahead\n", true},
  };
  for (const auto &[reply, complete] : cases) EXPECT_EQ(TCrashNoteClientSMTP::replyComplete(reply), complete) << reply;
  EXPECT_EQ(TCrashNoteClientSMTP::replyCode("250-a\r\n451 b\r\n"), 250);
  EXPECT_EQ(TCrashNoteClientSMTP::replyCode("x250"), -1);
}

TEST(SmtpClient, ARefusedCodeRaisesTheWholeSocketLog) {
  SmtpServer server("rcpt451");
  ASSERT_NE(server.port(), 0) << server.output();
  TCrashNoteClientSMTP client("127.0.0.1", std::uint16_t(server.port()), 30000);
  std::string reported;
  client.setErrorCallback([&](const std::string &message) { reported = message; });
  client.connectExpecting({220});
  client.command("HELO caixa", {250});
  client.command("MAIL FROM:<a@farmacia.test>", {250});
  const std::string error = errorOf([&] { client.command("RCPT TO:<b@farmacia.test>", {250, 251}); });
  EXPECT_EQ(error, client.socketLog());
  EXPECT_TRUE(error.starts_with(connectedLine(server.port()) + "220 ")) << error;
  EXPECT_TRUE(error.ends_with("RCPT TO:<b@farmacia.test>\r\n451 4.3.0 Try again later\r\n")) << error;
  EXPECT_EQ(reported, error) << "the error callback gets the message";
  client.setQuietErrors(true);
  EXPECT_THROW(client.command("RCPT TO:<b@farmacia.test>", {250}), EAbort) << "quiet errors abort silently";
}

TEST(SmtpClient, AServerThatNeverAnswersTimesOut) {
  SmtpServer server("silent");
  ASSERT_NE(server.port(), 0) << server.output();
  TCrashNoteClientSMTP client("127.0.0.1", std::uint16_t(server.port()), 400);
  client.connectExpecting({220});
  const std::string greeting = client.socketLog().substr(connectedLine(server.port()).size());
  EXPECT_EQ(errorOf([&] { client.command("HELO caixa", {250}); }),
            "Socket timeout.\r\nSocket log:\r\n" + connectedLine(server.port()) + greeting + "HELO caixa\r\n");
}

TEST(SmtpClient, ConnectionErrorsAndAPeerThatLeft) {
  const int port = crashnote::test::freeLoopbackPort();
  TCrashNoteClientSMTP nobody("127.0.0.1", std::uint16_t(port), 1000);
  EXPECT_EQ(errorOf([&] { nobody.connectExpecting({220}); }),
            "Connection error: \"Connection refused\"\r\nSocket log:\r\n");
  // A name without an address is no connection to this machine (0.0.0.0).
  TCrashNoteClientSMTP unnamed("", std::uint16_t(port), 1000);
  EXPECT_TRUE(errorOf([&] { unnamed.connectExpecting({220}); }).starts_with("Connection error: \""));

  SmtpServer server("plain");
  ASSERT_NE(server.port(), 0) << server.output();
  TCrashNoteClientSMTP client("127.0.0.1", std::uint16_t(server.port()), 30000);
  client.connectExpecting({220});
  client.command("QUIT", {221});
  // The peer closed: an error at once, never SIGPIPE, never the time-out.
  // The first chunks meet the closed socket, the later ones its reset.
  const std::string error = errorOf([&] { client.command(std::string(256 * 1024, 'x'), {250}); });
  EXPECT_TRUE(error.starts_with("Error into \"")) << error.substr(0, 300);
  EXPECT_NE(error.find("\r\nSocket log:\r\n" + connectedLine(server.port())), std::string::npos)
      << error.substr(0, 300);
}

// Over TLS too: OpenSSL's writes to a closed peer, the close_notify of the
// client's end included, must not raise SIGPIPE.
TEST(SmtpClient, APeerThatLeftATlsConnection) {
  TestCertificates certificates;
  ASSERT_TRUE(certificates.made());
  SmtpServer server("starttls", certificates.certificate(), certificates.key());
  ASSERT_NE(server.port(), 0) << server.output();
  std::string error;
  {
    TCrashNoteClientSMTP client("localhost", std::uint16_t(server.port()), 30000);
    client.connectExpecting({220});
    client.command("EHLO caixa", {250});
    client.command("STARTTLS", {220});
    client.startTls(certificates.caFile().string());
    client.command("EHLO caixa", {250});
    client.command("QUIT", {221});
    // Its first records meet the closed socket, the later ones its reset.
    error = errorOf([&] { client.command(std::string(256 * 1024, 'x'), {250}); });
  }
  EXPECT_TRUE(error.starts_with("Error into \"")) << error.substr(0, 300);
}

}  // namespace
