// A failure in the register whose reporter sends to real peers on loopback,
// the user leaving "send" on in the reporter's window: by SMTP to aiosmtpd
// (e-mail mode 2, and mode 3 through the exchanger dnsmasq names), by web
// upload to a web server, directly and through tinyproxy, and to an FTP
// server (web modes 1 and 3), and to the fixture trackers (web modes 4-6).
// The peers' ports are only known once they listen, so the test sets them
// in the reporter's working options, as a program may at any time.

#include "src/crashreport/send/smtp/dns_servers.h"
#include "src/crashreport/state/reporter_state.h"
#include "tests/crashreport/send/smtp/smtp_peers.h"
#include "tests/crashreport/send/trackers/fixture_tracker.h"
#include "tests/program/app/register_sending.h"
#include "tests/support/command_output.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/reporter_window_button.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

namespace {

// The web mode names the tracker; the options are those its fixture knows.
struct TrackerCase {
  std::uint8_t webMode;
  const char *kind;
  const char *category;
  const char *assignee;
};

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

  // The reporter reaches this fixture tracker with the web mode of its kind.
  static void useTracker(const crashnote::test::FixtureTracker &tracker, const TrackerCase &tracked) {
    options().update([&](crashnote::OptionValues &values) {
      values.emailMode = 0;
      values.webMode = tracked.webMode;
      values.webAddress = tracker.webAddress();
      values.webPort = std::uint32_t(tracker.port());
      values.trackerUser = "reporter";
      values.trackerPassword = "s3cret";
      values.trackerProject = "Register";
      values.trackerCategory = tracked.category;
      values.trackerAssignee = tracked.assignee;
    });
  }

  // An entry's title: the count, then the bug.
  static QRegularExpression entryTitle() {
    return QRegularExpression(QStringLiteral(R"(^\[v%1 - (\d+)\]: EConvertError \(([0-9A-F]{4})\)$)")
                                  .arg(QRegularExpression::escape(QStringLiteral(VELDORIN_PROGRAM_VERSION))));
  }

  // The request that carried the package.
  static int uploadRequest(const crashnote::test::FixtureTracker &tracker) {
    const QJsonArray requests = tracker.requests();
    int upload = 0;
    while (upload < requests.size() && requests.at(upload)["files"].toArray().isEmpty()) ++upload;
    return upload;
  }

  // The log item 2.6 (the message) of the package's log.
  QString messageInPackage(const std::string &package) { return logItem(logInPackage(package), QStringLiteral("2.6")); }

  // Fails in the register, the reporter's window answered with "send";
  // returns what the boxes said, one line each.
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

TEST_F(RegisterSendsToPeers, ByEmailModeThreeTheFailureArrivesAtTheExchangerDnsNames) {
  crashnote::test::SmtpServer server("plain");
  ASSERT_NE(server.port(), 0) << server.output();
  crashnote::test::DnsServer dns({"farmacia.test,localhost,10"});
  ASSERT_TRUE(dns.running());
  crashnote::send::smtp::replaceDnsServers(
      std::vector<crashnote::send::smtp::DnsServer>{{"127.0.0.1", std::uint16_t(dns.port())}});
  options().update([&](crashnote::OptionValues &values) {
    values.emailMode = 3;
    values.emailRecipients = "suporte@farmacia.test";
    values.smtpHost = "192.0.2.1";  // never used in mode 3
    values.smtpPort = std::uint16_t(server.port());
  });

  const std::string boxes = failAndSend(QStringLiteral("'3z' is not a valid integer value"));
  crashnote::send::smtp::replaceDnsServers(std::nullopt);
  EXPECT_EQ(boxes, "The message was sent successfully.");
  const auto received = server.messages();
  ASSERT_EQ(received.size(), 1u) << server.output();
  EXPECT_NE(received[0].data.find("\r\nTo: <suporte@farmacia.test>\r\n"), std::string::npos);
  EXPECT_EQ(messageInPackage(crashnote::test::attachedPackage(received[0])),
            QStringLiteral("'3z' is not a valid integer value."));
}

TEST_F(RegisterSendsToPeers, ByWebModeOneThePackageIsPostedDirectlyAndThroughAProxy) {
  crashnote::test::WebServer server;
  crashnote::test::Proxy proxy({{"farmacia", "pr0xy"}});
  for (const bool throughProxy : {false, true}) {
    SCOPED_TRACE(throughProxy ? "through the proxy" : "directly");
    options().update([&](crashnote::OptionValues &values) {
      values.emailMode = 0;
      values.webMode = 1;
      values.webAddress = "http://127.0.0.1/relatorios/envio";
      values.webPort = std::uint32_t(server.port());
      values.proxyHost = throughProxy ? "127.0.0.1" : "";
      values.proxyPort = std::uint16_t(proxy.port());
      values.proxyUser = "farmacia";
      values.proxyPassword = "pr0xy";
    });
    const QString message = throughProxy ? QStringLiteral("'p1' is not a valid integer value")
                                         : QStringLiteral("'d1' is not a valid integer value");
    EXPECT_EQ(failAndSend(message), "The message was sent successfully.");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), throughProxy ? 2u : 1u);
    const auto &request = requests.back();
    EXPECT_EQ(request.path, "/relatorios/envio");
    EXPECT_EQ(request.header("Via").has_value(), throughProxy);
    const auto [name, bytes] = request.uploadedFile();
    EXPECT_TRUE(name.starts_with("BugReport__")) << name;
    EXPECT_EQ(messageInPackage(bytes), message + '.');
  }
}

TEST_F(RegisterSendsToPeers, ByWebModeThreeThePackageIsStoredOnTheFtpServerOrTheRefusalShown) {
  crashnote::test::FtpServer server;
  QDir(server.root()).mkpath(QStringLiteral("relatorios"));
  options().update([&](crashnote::OptionValues &values) {
    values.emailMode = 0;
    values.webMode = 3;
    values.webAddress = "ftp://127.0.0.1/relatorios";
    values.webPort = std::uint32_t(server.port());
    values.webUser = "joe";
    values.webPassword = "s3cret";
  });
  EXPECT_EQ(failAndSend(QStringLiteral("'f3' is not a valid integer value")), "The message was sent successfully.");
  const QStringList stored = QDir(server.root()).entryList({QStringLiteral("BugReport__*.zip")}, QDir::Files);
  ASSERT_EQ(stored.size(), 0) << "the package goes under the address's path";
  const QString folder = QDir(server.root()).filePath(QStringLiteral("relatorios"));
  const QStringList packages = QDir(folder).entryList({QStringLiteral("BugReport__*.zip")}, QDir::Files);
  ASSERT_EQ(packages.size(), 1);
  EXPECT_EQ(messageInPackage(crashnote::test::readWholeFile(QDir(folder).filePath(packages[0]))),
            QStringLiteral("'f3' is not a valid integer value."));

  // A refused login: the warning is shown while the send window is open,
  // then the failure.
  options().update([&](crashnote::OptionValues &values) { values.webPassword = "errada"; });
  EXPECT_EQ(failAndSend(QStringLiteral("'f4' is not a valid integer value")),
            "FTP error code: 12015 (530 Authentication failed.)\nSorry, sending the message didn't work.");
}

TEST_F(RegisterSendsToPeers, ByWebModesFourToSixTheFailureBecomesAnEntryOfItsTracker) {
  for (const TrackerCase &tracked :
       {TrackerCase{4, "bugzilla", "", "ana@farmacia.example"}, TrackerCase{5, "fogbugz", "Crashes", "Ana Souza"},
        TrackerCase{6, "mantis", "Crashes", ""}}) {
    SCOPED_TRACE(tracked.kind);
    crashnote::test::FixtureTracker tracker(tracked.kind);
    ASSERT_NE(tracker.port(), 0);
    useTracker(tracker, tracked);

    EXPECT_EQ(failAndSend(QStringLiteral("'k2' is not a valid integer value")), "The message was sent successfully.");
    const QJsonArray entries = tracker.entries();
    ASSERT_EQ(entries.size(), 1);
    const auto title = entryTitle().match(entries.at(0)["summary"].toString());
    ASSERT_TRUE(title.hasMatch()) << entries.at(0)["summary"].toString().toStdString();
    EXPECT_EQ(title.captured(1), QStringLiteral("1"));
    ASSERT_EQ(entries.at(0)["files"].toArray().size(), 1);
    EXPECT_TRUE(entries.at(0)["files"][0]["filename"].toString().startsWith(QStringLiteral("BugReport")));
    const QString log = logInPackage(tracker.attachedFile(uploadRequest(tracker)));
    EXPECT_EQ(logItem(log, QStringLiteral("2.6")), QStringLiteral("'k2' is not a valid integer value."))
        << log.left(300).toStdString();
    EXPECT_EQ(logItem(log, QStringLiteral("2.7")), title.captured(2)) << "the entry is the log's bug";
  }
}

TEST_F(RegisterSendsToPeers, TheSameFailureAgainRaisesTheCountAndAClosedEntryIsTold) {
  const TrackerCase mantis{6, "mantis", "Crashes", ""};
  crashnote::test::FixtureTracker tracker(mantis.kind);
  useTracker(tracker, mantis);
  std::optional<crashnote::test::FixtureTracker> closedTracker;
  QString title;
  std::vector<std::string> boxes;
  // The bug is known by where the failure arose, so all three fail from here.
  for (int time = 1; time <= 3; ++time) {
    if (time == 3) {
      // The pharmacy's support closed that entry meanwhile.
      ASSERT_EQ(tracker.entries().size(), 1);
      title = tracker.entries().at(0)["summary"].toString();
      closedTracker.emplace(mantis.kind, QStringList{},
                            crashnote::test::storedEntry(mantis.kind, title.toStdString(), true));
      useTracker(*closedTracker, mantis);
    }
    boxes.push_back(failAndSend(QStringLiteral("'r2' is not a valid integer value")));
  }
  EXPECT_EQ(entryTitle().match(title).captured(1), QStringLiteral("2")) << title.toStdString();
  // The closed entry is found, nothing is filed, and the user is told, with
  // no outcome box after it.
  EXPECT_EQ(boxes, std::vector<std::string>({"The message was sent successfully.", "The message was sent successfully.",
                                             "These BUG is just closed.\r\nContact the program support to obtain an "
                                             "update."}));
  EXPECT_EQ(closedTracker->entries().at(0)["summary"].toString(), title);
  EXPECT_EQ(closedTracker->requests().last()["method"].toString(), QStringLiteral("GET"));
}

}  // namespace
