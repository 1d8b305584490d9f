// A failure in the register whose reporter sends to real peers on loopback,
// the user leaving "send" on in the reporter's window: by SMTP (e-mail
// mode 2) to aiosmtpd, and to a fixture Mantis (web mode 6). The peers'
// ports are only known once they listen, so the test sets them in the
// reporter's working options, as a program may at any time.

#include "src/crashreport/state/reporter_state.h"
#include "tests/crashreport/send/smtp/smtp_peers.h"
#include "tests/crashreport/send/trackers/fixture_tracker.h"
#include "tests/program/app/register_sending.h"
#include "tests/support/command_output.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/reporter_window_button.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

class RegisterSendsToPeers : public RegisterSendingTest {
 protected:
  void SetUp() override {
    RegisterSendingTest::SetUp();
    blockOptions_ = options().values();
  }
  void TearDown() override {
    options().update([this](crashnote::OptionValues &values) { values = blockOptions_; });
    RegisterSendingTest::TearDown();
  }

  static crashnote::TCrashNoteModuleOptionsEx &options() { return crashnote::Reporter::instance().moduleOptions(); }

  // The register's log in the package, opened with the package's password.
  QString logInPackage(const std::string &package) {
    const QString path = temp.filePath(QStringLiteral("package.zip"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(package.data(), qint64(package.size()));
    file.close();
    return commandOutput(QStringLiteral("/usr/bin/unzip -P segredo -p '%1' app_sending_tests.cnl").arg(path));
  }

  // The value of a numbered item of the log ("2.7").
  static QString logItem(const QString &log, const QString &item) {
    const auto match =
        QRegularExpression(QStringLiteral(R"(\n +%1 [^:\n]*: ([^\r\n]*))").arg(QRegularExpression::escape(item)))
            .match(log);
    return match.captured(1);
  }

  // Fails in the register, the reporter's window answered with "send";
  // returns what the outcome boxes said, one line each.
  std::string failAndSend(const QString &message) {
    MessageBoxAnswerer answerer;
    ReporterWindowButton sender(QStringLiteral("sendButton"));
    clickAButtonThatFails(message);
    EXPECT_EQ(sender.shown, QStringList{"CN_MS_Dialog"});
    return answerer.texts.join('\n').toStdString();
  }

 private:
  crashnote::OptionValues blockOptions_;
};

TEST_F(RegisterSendsToPeers, ByEmailModeTwoTheFailureArrivesAtTheSmtpServerWithItsPackage) {
  crashnote::test::SmtpServer server("plain");
  ASSERT_NE(server.port(), 0) << server.output();
  options().update([&](crashnote::OptionValues &values) {
    values.emailMode = 2;
    values.smtpHost = "127.0.0.1";
    values.smtpPort = std::uint16_t(server.port());
  });

  EXPECT_EQ(failAndSend(QStringLiteral("'7x' is not a valid integer value")), "The message was sent successfully.");
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u) << server.output();
  const std::string &data = received[0].data;
  EXPECT_NE(data.find("\r\nTo: <suporte@farmacia.com.br>\r\n"), std::string::npos) << data.substr(0, 1500);
  EXPECT_NE(data.find("\r\nSubject: Erro no Cadastro de Embalagens\r\n"), std::string::npos) << data.substr(0, 1500);
  const QString log = logInPackage(crashnote::test::attachedPackage(received[0]));
  EXPECT_TRUE(log.startsWith(QStringLiteral("CrashNote "))) << log.left(300).toStdString();
  EXPECT_EQ(logItem(log, QStringLiteral("2.5")), QStringLiteral("EConvertError"));
  EXPECT_EQ(logItem(log, QStringLiteral("2.6")), QStringLiteral("'7x' is not a valid integer value."));
}

TEST_F(RegisterSendsToPeers, ByWebModeSixTheFailureBecomesAnEntryInMantis) {
  crashnote::test::FixtureTracker tracker("mantis");
  ASSERT_NE(tracker.port(), 0);
  options().update([&](crashnote::OptionValues &values) {
    values.emailMode = 0;
    values.webMode = 6;
    values.webAddress = tracker.webAddress();
    values.webPort = std::uint32_t(tracker.port());
    values.trackerUser = "reporter";
    values.trackerPassword = "s3cret";
    values.trackerProject = "Register";
    values.trackerCategory = "Crashes";
  });

  EXPECT_EQ(failAndSend(QStringLiteral("'k2' is not a valid integer value")), "The message was sent successfully.");
  const QJsonArray entries = tracker.entries();
  ASSERT_EQ(entries.size(), 1);
  const QString title = entries.at(0)["summary"].toString();
  const auto match = QRegularExpression(QStringLiteral(R"(^\[v%1 - 1\]: EConvertError \(([0-9A-F]{4})\)$)")
                                            .arg(QRegularExpression::escape(QStringLiteral(VELDORIN_PROGRAM_VERSION))))
                         .match(title);
  ASSERT_TRUE(match.hasMatch()) << title.toStdString();
  ASSERT_EQ(entries.at(0)["files"].toArray().size(), 1);
  EXPECT_TRUE(entries.at(0)["files"][0]["filename"].toString().startsWith(QStringLiteral("BugReport")));
  const QJsonArray requests = tracker.requests();
  qsizetype upload = 0;
  while (upload < requests.size() && requests.at(upload)["files"].toArray().isEmpty()) ++upload;
  ASSERT_LT(upload, requests.size());
  const QString log = logInPackage(tracker.attachedFile(int(upload)));
  EXPECT_EQ(logItem(log, QStringLiteral("2.6")), QStringLiteral("'k2' is not a valid integer value."))
      << log.left(300).toStdString();
  EXPECT_EQ(logItem(log, QStringLiteral("2.7")), match.captured(1)) << "the entry is the log's bug";
}

}  // namespace
