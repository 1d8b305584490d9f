// Whole sendings through the reporter's SMTP client: the test program
// raises a failure with e-mail mode 2 or 3, and its report with the package
// arrives at aiosmtpd, with and without a login, or through the exchanger
// dnsmasq names.

#include "tests/crashreport/send/smtp/smtp_peers.h"
#include "tests/crashreport/support/run_program.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <QByteArray>

using crashnote::test::DnsServer;
using crashnote::test::ReceivedMessage;
using crashnote::test::SmtpServer;
using crashnote::test::TestCertificates;

namespace {

// Each test gets a root folder with home and tmp inside it, handed to the test program as HOME and
// TMPDIR.
class SmtpSending : public testing::Test {
 protected:
  SmtpSending() : root_(crashnote::test::newTemporaryFolder("crashnote_smtp_sending_")) {
    for (const char *folder : {"home", "tmp"}) std::filesystem::create_directory(root_ / folder);
  }
  ~SmtpSending() override { std::filesystem::remove_all(root_); }

  // The caller's option lines are written after the three fixed ones, which include
  // SendFlags=0x01.
  crashnote::test::ProgramRun run(const std::string &options, std::map<std::string, std::string> environment = {}) {
    const auto file = root_ / "test.options";
    std::ofstream(file) << "CrashRateOperation=0\nEmailSubject=Erro\nSendFlags=0x01\n" << options;
    // map::insert keeps any key the caller already gave, so a test can override these four
    // variables.
    environment.insert({{"QT_QPA_PLATFORM", "offscreen"},
                        {"HOME", (root_ / "home").string()},
                        {"TMPDIR", (root_ / "tmp").string()},
                        {"CN_TEST_OPTIONS", file.string()}});
    return crashnote::test::runProgram({CRASHNOTE_TESTPROG, "notify", "runtime"}, environment);
  }

  // The entries of the ZIP package attached to the message, as
  // "name|size|date" lines.
  std::string packageEntries(const ReceivedMessage &message) {
    const std::string &data = message.data;
    // The package is the attachment whose file name begins with BugReport. Its base64 text runs
    // from the blank line after its headers to the next boundary line.
    const std::size_t name = data.find("filename=\"BugReport");
    const std::size_t start = data.find("\r\n\r\n", name);
    const std::size_t end = data.find("\r\n--", start + 4);
    // When either mark is missing, the first 2000 characters of the message are returned instead,
    // so the failing expectation shows them.
    if (name == std::string::npos || end == std::string::npos) return "no package in:\n" + data.substr(0, 2000);
    const std::string base64 = data.substr(start + 4, end - start - 4);
    const auto package = root_ / "package.zip";
    // The decoded bytes are written to package.zip, and the Python script lists its entries. When
    // popen fails, the result stays empty.
    std::ofstream(package, std::ios::binary) << QByteArray::fromBase64(QByteArray::fromStdString(base64)).toStdString();
    std::string entries;
    if (FILE *pipe = ::popen(
            (std::string(CRASHNOTE_PYTHON3) + " " + CRASHNOTE_ZIP_ENTRIES_SCRIPT + " '" + package.string() + "'")
                .c_str(),
            "r")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) entries.append(buffer, n);
      ::pclose(pipe);
    }
    return entries;
  }

  std::filesystem::path root_;
};

// In mode 2 the message goes to SmtpHost and SmtpPort. The To line and the cnl entry show that
// both the message and its package arrived.
TEST_F(SmtpSending, ModeTwoDeliversTheReportWithItsPackage) {
  SmtpServer server("plain");
  ASSERT_NE(server.port(), 0) << server.output();
  const auto result = run("EmailMode=2\nEmailRecipients=suporte@farmacia.test\nSmtpHost=127.0.0.1\nSmtpPort=" +
                          std::to_string(server.port()) + "\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u) << result.err;
  EXPECT_NE(received[0].data.find("\r\nTo: <suporte@farmacia.test>\r\n"), std::string::npos);
  EXPECT_NE(packageEntries(received[0]).find("crashnote_testprog.cnl|"), std::string::npos)
      << packageEntries(received[0]);
}

TEST_F(SmtpSending, ModeTwoLogsInOverStartTls) {
  TestCertificates certificates;
  ASSERT_TRUE(certificates.made());
  SmtpServer server("starttls", certificates.certificate(), certificates.key());
  ASSERT_NE(server.port(), 0) << server.output();
  const auto result = run("EmailMode=2\nEmailRecipients=suporte@farmacia.test\nSmtpHost=localhost\nSmtpPort=" +
                              std::to_string(server.port()) + "\nSmtpUser=farmacia\nSmtpPassword=s3nha!\n",
                          {{"CRASHNOTE_CA_FILE", certificates.caFile().string()}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u) << result.err;
  // The envelope is matched as text, so this check depends on the spacing of the server's JSON
  // output.
  EXPECT_NE(received[0].envelope.find("\"login\": {\"user\": \"farmacia\", \"tls\": true}"), std::string::npos)
      << received[0].envelope;
  EXPECT_NE(packageEntries(received[0]).find("crashnote_testprog.cnl|"), std::string::npos);
}

// Send flags bit 7: the program ends while its report is still going out
// over TLS; its end waits for the sending, and TLS is still there for it.
TEST_F(SmtpSending, ABackgroundSendingOverTlsOutlivesTheProgramsLoop) {
  TestCertificates certificates;
  ASSERT_TRUE(certificates.made());
  // The 1.5 seconds given to the server for DATA keep the sending going after the program's loop
  // has ended.
  SmtpServer server("starttls", certificates.certificate(), certificates.key(), 1.5);
  ASSERT_NE(server.port(), 0) << server.output();
  const auto result =
      run("EmailMode=2\nEmailRecipients=suporte@farmacia.test\nSmtpHost=localhost\nSmtpPort=" +
              std::to_string(server.port()) + "\nSmtpUser=farmacia\nSmtpPassword=s3nha!\nSendFlags=0x80\n",
          {{"CRASHNOTE_CA_FILE", certificates.caFile().string()}});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // No warning in standard error means the late TLS sending did not fail.
  EXPECT_EQ(result.err.find("[WARNING]"), std::string::npos) << result.err;
  EXPECT_EQ(server.messages().size(), 1u) << result.err;
}

TEST_F(SmtpSending, ModeThreeDeliversThroughTheExchangerDnsNames) {
  SmtpServer server("plain");
  ASSERT_NE(server.port(), 0) << server.output();
  DnsServer dns({"farmacia.test,127.0.0.1,10"});
  ASSERT_TRUE(dns.running());
  const auto result = run("EmailMode=3\nEmailRecipients=suporte@farmacia.test;ninguem@semmx.test\nSmtpPort=" +
                              std::to_string(server.port()) + "\n",
                          {{"CRASHNOTE_DNS_SERVERS", "127.0.0.1:" + std::to_string(dns.port())}});
  // The exit code is 0 even though one domain has no exchanger; only one message arrives, and the
  // missing record is reported in standard error.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u) << result.err;
  EXPECT_NE(packageEntries(received[0]).find("crashnote_testprog.cnl|"), std::string::npos);
  EXPECT_NE(result.err.find("[SMTP] Cannot resolve the \"semmx.test\" MX record."), std::string::npos) << result.err;
}

}  // namespace
