// The e-mail client path of sending, through stand-ins for `xdg-email` and
// `xdg-open` alone on PATH: what they are given, byte for byte, the
// fallback from one to the other, and the events around them.

#include "src/crashreport/send/email_delivery.h"

#include "src/crashreport/processing/events.h"
#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/send/email_client.h"
#include "src/crashreport/send/internal_note.h"
#include "tests/crashreport/support/scoped_environment.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace crashnote;
using namespace crashnote::send;

namespace {

// A stand-in that writes each argument, ended by a zero byte, to <name>.args, copies
// every --attach file into <name>.files/ and ends with the given code.
void writeStandIn(const QString &folder, const QString &name, int exitCode) {
  QFile script(folder + "/" + name);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(QStringLiteral("#!/bin/sh\n"
                              "PATH=/usr/bin:/bin\n"
                              "log=\"$(dirname \"$0\")/%1\"\n"
                              "mkdir -p \"$log.files\"\n"
                              ": > \"$log.args\"\n"
                              "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$log.args\"; done\n"
                              "while [ $# -gt 0 ]; do [ \"$1\" = --attach ] && cp \"$2\" \"$log.files/\"; shift; done\n"
                              "exit %2\n")
                   .arg(name)
                   .arg(exitCode)
                   .toUtf8());
  script.close();
  script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

class EmailClient : public testing::Test {
 protected:
  EmailClient() : ctx_(exception_) {
    // Only the stand-ins: a real e-mail client must never be reached.
    environment_.set("PATH", bin_.path().toUtf8());
    environment_.set("TMPDIR", temp_.path().toUtf8());
    ctx_.options.emailMode = 1;
    ctx_.options.emailRecipients = "suporte@farmacia.com.br; gerencia@farmacia.com.br";
    ctx_.options.emailSubject = "Erro no Cadastro de Embalagens";
    ctx_.options.emailBody = "Veja o relatório.";
    ctx_.record.reportText = "CrashNote 6.0.6\r\nRelatório ç";
    ctx_.record.options = &ctx_.options;
    clearLastWarning();
  }
  ~EmailClient() override { globalHandlers() = TCrashNoteEvents(); }

  QStringList argumentsOf(const QString &name) const {
    QFile file(bin_.path() + "/" + name + ".args");
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QChar(0));
    lines.removeLast();
    return lines;
  }

  QString attachment(const QString &name) const {
    QFile file(dataFolder_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name.toUtf8() + " content");
    return file.fileName();
  }

  CaughtException exception_;
  ProcessingContext ctx_;
  QTemporaryDir bin_, temp_, dataFolder_;
  test::ScopedEnvironment environment_;
};

TEST_F(EmailClient, TheClientGetsSubjectBodyRecipientsAndTheAttachmentsUnderTheirShownNames) {
  writeStandIn(bin_.path(), "xdg-email", 0);
  writeStandIn(bin_.path(), "xdg-open", 0);
  ctx_.options.reportInEmailBody = true;
  const QString package = attachment("BugReport.zip");
  const EmailInput input{"the text to send", {package, dataFolder_.filePath("missing.png")}, [](const QString &path) {
                           return "PC01_" + QFileInfo(path).fileName();
                         }};
  EXPECT_TRUE(sendByEmail(ctx_, input));
  const QStringList arguments = argumentsOf("xdg-email");
  ASSERT_EQ(arguments.size(), 9) << arguments.join('|').toStdString();
  EXPECT_EQ(arguments.mid(0, 5), QStringList({"--utf8", "--subject", "Erro no Cadastro de Embalagens", "--body",
                                              "Veja o relatório.\r\n\r\n\r\nthe text to send"}));
  EXPECT_EQ(arguments[5], "--attach");
  EXPECT_TRUE(arguments[6].endsWith("/PC01_BugReport.zip")) << "the shown name";
  EXPECT_EQ(arguments.mid(7), QStringList({"suporte@farmacia.com.br", "gerencia@farmacia.com.br"}));
  QFile received(bin_.path() + "/xdg-email.files/PC01_BugReport.zip");
  ASSERT_TRUE(received.open(QIODevice::ReadOnly));
  EXPECT_EQ(received.readAll(), "BugReport.zip content");
  EXPECT_TRUE(argumentsOf("xdg-open").isEmpty()) << "no fallback when the client took it";
}

// When the client cannot take the message, the "mailto:" handler gets the
// address, UTF-8 and percent-encoded byte for byte, with the report after
// the configured body.
TEST_F(EmailClient, AFailingOrMissingClientFallsBackToMailto) {
  const std::string expected =
      "mailto:suporte@farmacia.com.br; gerencia@farmacia.com.br?Subject=Erro%20no%20Cadastro%20de%20Embalagens"
      "&Body=Veja%20o%20relat%C3%B3rio%2E%0D%0A%0D%0A%0D%0ACrashNote%206%2E0%2E6%0D%0ARelat%C3%B3rio%20%C3%A7";
  for (const bool clientThere : {true, false}) {
    SCOPED_TRACE(clientThere ? "client fails" : "no client");
    QFile::remove(bin_.path() + "/xdg-email");
    QFile::remove(bin_.path() + "/xdg-open.args");
    if (clientThere) writeStandIn(bin_.path(), "xdg-email", 3);
    writeStandIn(bin_.path(), "xdg-open", 0);
    EXPECT_TRUE(sendByEmail(ctx_, {"ignored", {}, {}}));
    EXPECT_EQ(argumentsOf("xdg-open"), QStringList({QString::fromStdString(expected)}));
    EXPECT_EQ(lastWarning().code, eeEmailMAPIError) << lastWarning().message;
  }
}

// Both failing: the error event may ask for another attempt; a handler of
// atSendingEmail may stop the e-mail before anything is started.
TEST_F(EmailClient, TheErrorEventRetriesAndTheActionEventCanStopIt) {
  writeStandIn(bin_.path(), "xdg-email", 4);
  writeStandIn(bin_.path(), "xdg-open", 1);
  int errors = 0;
  std::vector<TCrashNoteActionType> actions;
  globalHandlers().OnExceptionErrorNotify = [&](TCrashNoteExceptionRecord &, TCrashNoteActionType action, bool &retry) {
    EXPECT_EQ(action, atSentEmail);
    retry = ++errors < 3;
  };
  globalHandlers().OnExceptionActionNotify = [&](TCrashNoteExceptionRecord &, TCrashNoteActionType action, bool &) {
    actions.push_back(action);
  };
  EXPECT_FALSE(sendByEmail(ctx_, {"text", {}, {}}));
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(actions, (std::vector<TCrashNoteActionType>{atSendingEmail, atSentEmail}));
  EXPECT_EQ(lastWarning().code, eeEmailShellError);

  QFile::remove(bin_.path() + "/xdg-email.args");
  globalHandlers().OnExceptionActionNotify = [](TCrashNoteExceptionRecord &, TCrashNoteActionType action,
                                                bool &execute) { execute = action != atSendingEmail; };
  EXPECT_FALSE(sendByEmail(ctx_, {"text", {}, {}}));
  EXPECT_TRUE(argumentsOf("xdg-email").isEmpty()) << "nothing started";
}

// The reporter's own crash note goes, when the user agrees, to the support
// address through the e-mail client alone; without a client the user is
// told where to send it.
TEST_F(EmailClient, TheCrashNoteGoesToTheSupportAddressOnlyWhenTheUserAgrees) {
  writeStandIn(bin_.path(), "xdg-open", 0);
  setSupportAddress("suporte-teste@localhost");
  const QString note = attachment("CadEmbalagens.log");
  std::string toldByHand;
  bool agree = false;
  const NoteQuestions questions{[&](const std::string &) { return agree; },
                                [&](const std::string &text) { toldByHand = text; }};
  for (const int clientExit : {0, 3}) {
    SCOPED_TRACE(clientExit);
    writeStandIn(bin_.path(), "xdg-email", clientExit);
    QFile::remove(bin_.path() + "/xdg-email.args");
    agree = false;
    EXPECT_FALSE(offerInternalNote(note.toStdString(), "boom", ctx_.options, questions));
    EXPECT_TRUE(argumentsOf("xdg-email").isEmpty()) << "nothing without the user's yes";
    agree = true;
    EXPECT_EQ(offerInternalNote(note.toStdString(), "boom", ctx_.options, questions), clientExit == 0);
    const QStringList arguments = argumentsOf("xdg-email");
    ASSERT_EQ(arguments.size(), 8);
    EXPECT_EQ(arguments[2], "CrashNote 6.0.6 critical bug.");
    EXPECT_TRUE(arguments[6].endsWith("/CadEmbalagens.log"));
    EXPECT_EQ(arguments[7], "suporte-teste@localhost");
    EXPECT_EQ(toldByHand.find(note.toStdString()) != std::string::npos, clientExit != 0) << toldByHand;
  }
  EXPECT_TRUE(argumentsOf("xdg-open").isEmpty()) << "never through mailto:";
}

}  // namespace
