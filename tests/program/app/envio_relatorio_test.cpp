// A failure in the register whose reporter sends by e-mail (its block says
// so), on an X display: the user leaves "send" on in the reporter's window,
// and the e-mail client (a stand-in for `xdg-email`, alone on PATH) is
// given the report's encrypted package, with the screenshot, under its
// decorated name.

#include "tests/program/app/register_sending.h"
#include "tests/support/command_output.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/reporter_window_button.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

class RegisterSends : public RegisterSendingTest {
 protected:
  void SetUp() override {
    RegisterSendingTest::SetUp();
    // Only the stand-in: no real e-mail client may open.
    environment.set("PATH", bin.path().toLocal8Bit());
    QFile script(bin.filePath("xdg-email"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        "#!/bin/sh\nPATH=/usr/bin:/bin\nlog=\"$(dirname \"$0\")\"\n: > \"$log/args\"\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$log/args\"; done\n"
        "while [ $# -gt 0 ]; do [ \"$1\" = --attach ] && cp \"$2\" \"$log/\"; shift; done\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  QTemporaryDir bin;
};

TEST_F(RegisterSends, TheEmailClientGetsTheEncryptedPackageAndTheUserTheOutcome) {
  MessageBoxAnswerer answerer;
  ReporterWindowButton sender(QStringLiteral("sendButton"));
  clickAButtonThatFails(QStringLiteral("'x9' is not a valid integer value"));

  EXPECT_EQ(sender.shown, QStringList{"CN_MS_Dialog"});
  EXPECT_EQ(answerer.texts, QStringList{"The message was sent successfully."});
  QFile argsFile(bin.filePath("args"));
  ASSERT_TRUE(argsFile.open(QIODevice::ReadOnly)) << "the e-mail client was not started";
  const QString args = QString::fromUtf8(argsFile.readAll());
  EXPECT_TRUE(args.contains(QStringLiteral("--subject\nErro no Cadastro de Embalagens\n")));
  EXPECT_TRUE(args.endsWith(QStringLiteral("suporte@farmacia.com.br\n")));
  const QRegularExpression packageName(QStringLiteral("BugReport__%1__20\\d{12}\\.zip")
                                           .arg(QRegularExpression::escape(QSysInfo::machineHostName().left(15))));
  const QStringList packages = QDir(bin.path()).entryList({QStringLiteral("BugReport__*.zip")});
  ASSERT_EQ(packages.size(), 1) << args.toStdString();
  EXPECT_TRUE(packageName.match(packages[0]).hasMatch()) << packages[0].toStdString();
  const QString package = bin.filePath(packages[0]);
  const QString report =
      commandOutput(QStringLiteral("/usr/bin/unzip -P segredo -p '%1' app_sending_tests.cnl").arg(package));
  EXPECT_TRUE(report.startsWith(QStringLiteral("CrashNote "))) << report.left(300).toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("'x9' is not a valid integer value")));
  EXPECT_TRUE(commandOutput(QStringLiteral("/usr/bin/unzip -P errada -p '%1' app_sending_tests.cnl 2>&1").arg(package))
                  .endsWith(QStringLiteral("EXIT-FAILED")))
      << "the package opens only with its password";
  // The screenshot of the register's screen travels in the package.
  const QString shot = home.filePath(QStringLiteral("Screenshot.png"));
  commandOutput(QStringLiteral("/usr/bin/unzip -P segredo -p '%1' Screenshot.png > '%2'").arg(package, shot));
  EXPECT_EQ(commandOutput(QStringLiteral("/usr/bin/pngcheck -q '%1' && echo valid").arg(shot)),
            QStringLiteral("valid\n"));
}

// Without an e-mail client that takes it (and no "mailto:" handler) the
// user is told, the report waits on the clipboard, and the package stays
// beside the log under its decorated name.
TEST_F(RegisterSends, AFailedSendingLeavesTheReportOnTheClipboardAndThePackageBesideTheLog) {
  QFile script(bin.filePath("xdg-email"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nexit 3\n");
  script.close();
  QGuiApplication::clipboard()->clear();
  MessageBoxAnswerer answerer;
  ReporterWindowButton sender(QStringLiteral("sendButton"));
  clickAButtonThatFails(QStringLiteral("sem cliente"));

  EXPECT_EQ(answerer.texts, QStringList{"Sorry, sending the message didn't work."});
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("sem cliente")));
  const QStringList kept = QDir(home.filePath(QStringLiteral("CrashNote"))).entryList({QStringLiteral("*.zip")});
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(kept[0].startsWith(QStringLiteral("BugReport__"))) << kept[0].toStdString();
}

}  // namespace
