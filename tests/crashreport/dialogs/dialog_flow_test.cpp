// The dialogs inside the processing of real failures: raised on the GUI
// thread, on a worker thread and by a fatal signal on the GUI thread; the
// user's choices reaching the processing (terminate withdrawn, e-mail,
// steps) and the terminate offer counting the exceptions.

#include "src/crashreport/crashnote.h"
#include "src/crashreport/dialogs/dialog_process.h"
#include "src/crashreport/dialogs/dialog_settings.h"
#include "src/crashreport/dialogs/qt_dialog_steps.h"
#include "src/crashreport/dialogs/send_progress.h"
#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/processing/processing.h"
#include "src/crashreport/qt/qt_integration.h"
#include "src/crashreport/report/log/log_items.h"
#include "src/crashreport/report/log/report_log.h"
#include "src/crashreport/send/delivery_warning.h"
#include "tests/crashreport/dialogs/modal_steps.h"
#include "tests/crashreport/support/run_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <thread>

using namespace crashnote;
using crashnote::dialogs::test::whenModalOpens;

namespace {

// Set in main before any test runs; it points at the temporary folder that HOME names, where the
// reporter keeps its CrashNote log and CrashNote.ini.
QTemporaryDir *home = nullptr;

// Every test starts from default options with crashRateOperation at 0 and then makes its own
// changes, so no option set by an earlier test carries over.
void setOptions(const std::function<void(OptionValues &)> &change) {
  Reporter::instance().moduleOptions().update([&](OptionValues &o) {
    o = OptionValues();
    o.crashRateOperation = 0;
    change(o);
  });
}

// handleException is expected to finish all of its processing before raise returns, so the dialogs
// queued with whenModalOpens have run by the time the checks that follow execute.
void raise(const std::string &message) { handleException(std::make_exception_ptr(EDatabaseError(message))); }

// The newest entry of the test's log, and whether it held it already
// when the dialog was about to be shown.
QString newestLogEntry() {
  // Returns empty unless exactly one .cnl file exists in HOME/CrashNote, so a second log makes the
  // checks fail instead of reading the wrong file.
  const QDir folder(home->filePath(QStringLiteral("CrashNote")));
  const QStringList logs = folder.entryList({QStringLiteral("*.cnl")}, QDir::Files);
  if (logs.size() != 1) return QString();
  const QStringList entries = report::readLogEntries(folder.filePath(logs.first()));
  return entries.isEmpty() ? QString() : entries.last();
}

void click(QWidget *window, const char *button) {
  QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
}

}  // namespace

class DialogFlowTest : public QObject {
  Q_OBJECT
 private slots:
  // Resets the global handlers after each test, because several tests install
  // OnExceptionActionNotify lambdas that capture locals of their own stack frame by reference.
  void cleanup() { globalHandlers() = TCrashNoteEvents(); }

  // The worker raises while the GUI thread waits inside QTRY_VERIFY's event loop; the dialog must
  // still be created on the GUI thread, which the callback checks through the widget's thread
  // affinity.
  void workerThreadFailureShowsTheDialogOnTheGuiThread() {
    setOptions([](OptionValues &) {});
    QString seen;
    bool onGuiThread = false;
    whenModalOpens({[&](QWidget *w) {
      seen = w->objectName();
      onGuiThread = w->thread() == qApp->thread();
      QVERIFY(!w->findChildren<QLabel *>().isEmpty());
      bool messageShown = false;
      for (auto *label : w->findChildren<QLabel *>())
        messageShown = messageShown || label->text() == QStringLiteral("raised by a worker");
      QVERIFY(messageShown);
      click(w, "closeButton");
    }});
    // Atomic because the worker writes it while the GUI thread polls it.
    std::atomic<bool> done{false};
    std::thread worker([&] {
      raise("raised by a worker");
      done = true;
    });
    // QTRY_VERIFY processes events while it waits, which is what lets the GUI thread show the
    // dialog; the 20 s limit turns a hang into a failure.
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    worker.join();
    QCOMPARE(seen, QStringLiteral("CN_MS_Dialog"));
    QVERIFY(onGuiThread);
  }

  // The threshold is set relative to processedExceptionCount, so exceptions from earlier tests
  // don't shift it: with 5 already processed it becomes 8, and of the four raises only the fourth
  // is offered termination.
  void terminateOfferHiddenForThreeShownOnTheFourth() {
    const std::uint32_t before = processedExceptionCount();
    setOptions([&](OptionValues &o) { o.terminateThreshold = before + 3; });
    QList<bool> offered;
    for (int i = 0; i < 4; ++i) {
      // A new callback is queued for each raise, because each raise opens exactly one dialog.
      whenModalOpens({[&](QWidget *w) {
        offered << (w->findChild<QCheckBox *>("terminateBox") != nullptr);
        click(w, "closeButton");
      }});
      raise("locked");
    }
    QCOMPARE(offered, (QList<bool>{false, false, false, true}));
  }

  // The handler vetoes atTerminating by clearing execute; the processing is then expected to show
  // the dialog again with terminateBox unchecked, and to ask about terminating only once.
  void withdrawnTerminationShowsTheDialogAgain() {
    setOptions([](OptionValues &o) {
      o.terminateThreshold = 0;
      o.terminateChoice = 1;
    });
    int terminating = 0;
    // Captures locals by reference; cleanup clears globalHandlers so this lambda can't be called
    // after the test's frame is gone.
    globalHandlers().OnExceptionActionNotify = [&](TCrashNoteExceptionRecord &, TCrashNoteActionType action,
                                                   bool &execute) {
      if (action == atTerminating) {
        ++terminating;
        execute = false;
      }
    };
    int shown = 0;
    whenModalOpens({[&](QWidget *w) {
                      ++shown;
                      w->findChild<QCheckBox *>("terminateBox")->setChecked(true);
                      click(w, "closeButton");
                    },
                    [&](QWidget *w) {
                      ++shown;
                      QVERIFY(!w->findChild<QCheckBox *>("terminateBox")->isChecked());
                      click(w, "closeButton");
                    }});
    raise("withdrawn");
    QCOMPARE(shown, 2);
    QCOMPARE(terminating, 1);
  }

  void emailGoesIntoTheReportAndCrashNoteIni() {
    setOptions([](OptionValues &o) { o.emailMode = 1; });
    QString loggedBeforeTheDialog;
    // The snapshot is taken at atShowingExceptionInfo, and only if the log's newest entry carries
    // this record's bugId as item 2.7, proving that this exception's entry was written before the
    // window appeared.
    globalHandlers().OnExceptionActionNotify = [&](TCrashNoteExceptionRecord &record, TCrashNoteActionType action,
                                                   bool &) {
      if (action == atShowingExceptionInfo &&
          report::readLogItem(newestLogEntry(), QStringLiteral("2.7")) == record.bugId)
        loggedBeforeTheDialog = newestLogEntry();
    };
    whenModalOpens({[&](QWidget *w) {
      // The spaces around the address are deliberate; both the log and the ini are expected to
      // hold it trimmed.
      w->findChild<QLineEdit *>("emailBox")->setText(QStringLiteral(" compras@farmacia.com.br "));
      click(w, "sendButton");
    }});
    raise("with e-mail");
    // Logged before any window, and given what the user typed afterwards.
    QVERIFY(!loggedBeforeTheDialog.isEmpty());
    // value_or("?") turns a missing item into a mismatch, so this checks that item 3.3 exists in
    // the early entry and is empty.
    QCOMPARE(report::readLogItem(loggedBeforeTheDialog, QStringLiteral("3.3")).value_or("?"), QString());
    QCOMPARE(report::readLogItem(newestLogEntry(), QStringLiteral("3.3")).value_or("?"),
             QStringLiteral("compras@farmacia.com.br"));
    // The dialog stores the typed address in HOME/CrashNote/CrashNote.ini, read back here with the
    // dialogs' own reader.
    const QString ini = home->filePath(QStringLiteral("CrashNote/CrashNote.ini"));
    QCOMPARE(dialogs::readDialogSettings(ini).email, QStringLiteral("compras@farmacia.com.br"));
  }

  // With dialogKind 3 and these report flags, the detailed dialog (CN_Dialog) is expected first
  // and the steps request (CN_REQUEST) after it; the steps then appear in the log under a Request
  // section as item 8.1, with CRLF line ends.
  void stepsRequestFollowsTheDetailedDialog() {
    setOptions([](OptionValues &o) {
      o.dialogKind = 3;
      o.reportFlags = 0x32;
    });
    QStringList windows;
    whenModalOpens({[&](QWidget *w) {
                      windows << w->objectName();
                      click(w, "okButton");
                    },
                    [&](QWidget *w) {
                      windows << w->objectName();
                      w->findChild<QPlainTextEdit *>("stepsBox")->setPlainText(QStringLiteral("gravei o frasco"));
                      click(w, "okButton");
                    }});
    raise("with steps");
    QCOMPARE(windows, (QStringList{"CN_Dialog", "CN_REQUEST"}));
    QVERIFY(newestLogEntry().contains(QStringLiteral("Request:\r\n")));
    QVERIFY(newestLogEntry().contains(QStringLiteral("  8.1 : gravei o frasco\r\n")));
  }

  void sendProgressWindowFollowsTheSender() {
    setOptions([](OptionValues &o) {
      o.emailMode = 1;
      o.dialogKind = 0;
    });
    // A sender that reports its steps and waits until the user saw the last one.
    struct WatchedSender : SendSteps {
      // Written by the GUI-thread poll and read by send's wait loop, hence atomic.
      std::atomic<bool> seen{false};
      bool send(ProcessingContext &ctx) override {
        dialogs::SendProgress progress(ctx);
        progress.message(1, 2);
        progress.step(114);
        progress.percent(40);
        // Waits at most 500 × 10 ms = 5 s, so a window that never shows its status makes the
        // comparison below fail instead of hanging the test.
        for (int i = 0; i < 500 && !seen; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
      }
    };
    auto sender = std::make_shared<WatchedSender>();
    // The processing steps are swapped for a copy whose only change is the sending step; they are
    // restored before any check, so a failed comparison still leaves the real steps for later
    // tests.
    ProcessingSteps original = processingSteps();
    ProcessingSteps withSender = original;
    withSender.sending = sender;
    setProcessingSteps(withSender);

    QString status;
    // Polled on the GUI thread every 10 ms; only a modal window named CN_Server whose status label
    // ends with the connecting text counts.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      QWidget *modal = QApplication::activeModalWidget();
      auto *line =
          modal && modal->objectName() == QLatin1String("CN_Server") ? modal->findChild<QLabel *>("status") : nullptr;
      if (!line || !line->text().endsWith(QStringLiteral("Connecting with server..."))) return;
      status = modal->windowTitle() + QLatin1Char('|') + line->text();
      // Releases the sender's wait only after the status has been read, so the window can't close
      // before it is seen.
      sender->seen = true;
      poll->stop();
      poll->deleteLater();
    });
    poll->start(10);
    raise("sent");
    setProcessingSteps(original);
    // Message 1 of 2 with step 114 is expected to read "Message 1/2: Connecting with server...",
    // under the caption "Send.".
    QCOMPARE(status, QStringLiteral("Send.|Message 1/2: Connecting with server..."));
    // Once raise has returned, the progress window must be closed.
    QVERIFY(!QApplication::activeModalWidget());
  }

  // A delivery's failure while the send window is open is also a box; the
  // warning stays the delivery's.
  void deliveryWarningIsShownWhileTheSendWindowIsOpen() {
    // With emailMode 2 and dialogKind 0, the send window is expected as the first modal and the
    // warning box as the second one on top of it.
    setOptions([](OptionValues &o) {
      o.emailMode = 2;
      o.dialogKind = 0;
    });
    struct FailingSender : SendSteps {
      bool send(ProcessingContext &ctx) override {
        dialogs::SendProgress progress(ctx);
        // The warning goes through the progress object, so it is expected both to show a box and
        // to be the warning that lastWarning returns afterwards.
        send::reportDeliveryWarning(ctx, progress, eeEmailSMTPError, "[SMTP] Socket timeout.");
        return false;
      }
    };
    ProcessingSteps original = processingSteps();
    ProcessingSteps withSender = original;
    withSender.sending = std::make_shared<FailingSender>();
    setProcessingSteps(withSender);
    QString box;
    QString first;
    // The first callback only records the send window and leaves it open; the delivery's box then
    // opens over it.
    whenModalOpens({[&](QWidget *w) { first = w->objectName(); },
                    [&](QWidget *w) {
                      auto *shown = qobject_cast<QMessageBox *>(w);
                      QVERIFY(shown);
                      box = shown->windowTitle() + QLatin1Char('|') + shown->text();
                      shown->done(QMessageBox::Ok);
                    }});
    raise("not sent");
    setProcessingSteps(original);
    QCOMPARE(first, QStringLiteral("CN_Server"));
    QCOMPARE(box, QStringLiteral("Error.|[SMTP] Socket timeout."));
    QCOMPARE(lastWarning().code, eeEmailSMTPError);
    QCOMPARE(QString::fromStdString(lastWarning().message), QStringLiteral("[SMTP] Socket timeout."));
  }

  // Runs a separate program that dies of a fatal signal on its GUI thread; its dialog is expected
  // to run in the dialog process, close itself, and put the address stored in the program's own
  // ini into the report.
  void fatalSignalOnTheGuiThreadShowsTheDialogFromTheDialogProcess() {
#if defined(__SANITIZE_THREAD__)
    // Processing inside a fatal signal handler is not async-signal-safe by
    // design; ThreadSanitizer reports it and stops the program.
    QSKIP("processing inside a fatal signal handler");
#endif
    // The child gets its own HOME, holding an ini with a stored address, so the log can show that
    // the dialog read it.
    QTemporaryDir programHome;
    QDir(programHome.path()).mkpath(QStringLiteral("CrashNote"));
    dialogs::DialogSettings settings;
    settings.email = QStringLiteral("balcao@farmacia.com.br");
    dialogs::writeDialogSettings(programHome.filePath(QStringLiteral("CrashNote/CrashNote.ini")), settings);

    const auto run = test::runProgram({CRASHNOTE_FATAL_SIGNAL_PROGRAM},
                                      {{"HOME", programHome.path().toStdString()}, {"QT_QPA_PLATFORM", "offscreen"}});
    // The fatal program is expected to end with exit code 1 after reporting.
    QCOMPARE(run.exitCode, 1);
    // Not the console stand-in: the dialog itself, which closed itself
    // after a second and put the stored address into the report.
    QVERIFY2(run.out.find("An error has occurred during program execution.") == std::string::npos, run.out.c_str());
    // The log is named after the fatal program and lies under the child's HOME.
    QFile log(programHome.filePath(QStringLiteral("CrashNote/crashnote_dialog_fatal_program.cnl")));
    QVERIFY2(log.open(QIODevice::ReadOnly), run.err.c_str());
    const QString entry = QString::fromUtf8(log.readAll());
    QVERIFY(entry.contains(QStringLiteral("EAccessViolation")));
    QCOMPARE(report::readLogItem(entry, QStringLiteral("3.3")).value_or("?"), QStringLiteral("balcao@farmacia.com.br"));
  }

  // What stands beside a copy of the program in the dialog process's place,
  // whether the program keeps a log, and how the program fails and ends.
  void withoutAWorkingDialogProcessTheReportIsKeptAndTheProgramEndsAsTheOptionsSay_data() {
    QTest::addColumn<QByteArray>("helper");  // empty: nothing there
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QString>("mode");  // "": fatal signal on the GUI thread
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reported");
    const QString unusable = QStringLiteral("is missing or not executable");
    const QString fault = QStringLiteral("EAccessViolation");
    // Rows cover a missing helper, one that isn't executable, one that kills itself, one whose
    // answer can't be decoded, the missing case without a log, and a worker-thread failure after
    // which the program exits with 0.
    QTest::newRow("missing") << QByteArray() << false << unusable << true << QString() << 1 << fault;
    QTest::newRow("not executable") << QByteArray("#!/bin/sh\nexit 0\n") << false << unusable << true << QString() << 1
                                    << fault;
    QTest::newRow("dies before answering")
        << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << true << QStringLiteral("ended without answering") << true
        << QString() << 1 << fault;
    // It takes the whole request first: an answer before that would end
    // the request's writing instead.
    const QByteArray damagedAnswer(
        "#!/bin/sh\n"
        "size=$(dd bs=1 count=4 2>/dev/null | od -An -tu1 | awk '{print $1*16777216+$2*65536+$3*256+$4}')\n"
        "dd bs=\"$size\" count=1 iflag=fullblock of=/dev/null 2>/dev/null\n"
        "echo 'DONE AA=='\n");
    // The script reads the 4-byte length word, then that many request bytes, and only then writes
    // a reply line that the program is expected to reject as damaged.
    QTest::newRow("answers with damaged data")
        << damagedAnswer << true << QStringLiteral("answered with damaged data") << true << QString() << 1 << fault;
    QTest::newRow("missing, no log") << QByteArray() << false << unusable << false << QString() << 1 << fault;
    // The thread's failure ends only the thread; the program goes on.
    QTest::newRow("missing, thread failure while the GUI thread waits")
        << QByteArray() << false << unusable << true << QStringLiteral("thread") << 0
        << QStringLiteral("worker failure");
  }

  void withoutAWorkingDialogProcessTheReportIsKeptAndTheProgramEndsAsTheOptionsSay() {
    QFETCH(QByteArray, helper);
    QFETCH(bool, executable);
    QFETCH(QString, failure);
    QFETCH(bool, logged);
    QFETCH(QString, mode);
#if defined(__SANITIZE_THREAD__)
    if (mode.isEmpty()) QSKIP("processing inside a fatal signal handler");
#endif
    QFETCH(int, exitCode);
    QFETCH(QString, reported);
    QTemporaryDir folder;
    const QString name = QStringLiteral("fatal_program");
    // The program is copied into a fresh folder so that the file beside it named
    // kDialogProcessName is exactly the helper this row sets up; empty helper data leaves that
    // file absent.
    const QString program = folder.filePath(name);
    QVERIFY(QFile::copy(
        QString::fromLatin1(logged ? CRASHNOTE_FATAL_SIGNAL_PROGRAM : CRASHNOTE_FATAL_SIGNAL_PROGRAM_NOLOG), program));
    const QString helperPath = folder.filePath(QString::fromLatin1(dialogs::kDialogProcessName));
    if (!helper.isEmpty()) {
      QFile file(helperPath);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(helper);
      file.close();
      // The owner gets read only, or read and execute, which separates the "not executable" row
      // from the others.
      QVERIFY(file.setPermissions(executable ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner));
    }
    const QString programHome = folder.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(programHome));

    // The outer time-out only proves that the program does not hang.
    std::vector<std::string> arguments{program.toStdString()};
    // A mode argument makes the program fail on a worker thread instead; an empty mode means a
    // fatal signal on the GUI thread.
    if (!mode.isEmpty()) arguments.push_back(mode.toStdString());
    const auto run =
        test::runProgram(arguments, {{"HOME", programHome.toStdString()}, {"QT_QPA_PLATFORM", "offscreen"}}, 120);
    QCOMPARE(run.exitCode, exitCode);
    const QString logPath = programHome + QStringLiteral("/CrashNote/") + name + QStringLiteral(".cnl");
    // Exactly one [WARNING] line is expected on stderr, naming the helper path followed by the
    // failure and saying where the report went.
    const auto warnings = test::linesStartingWith(run.err, "[WARNING]");
    QVERIFY2(warnings.size() == 1, run.err.c_str());
    const QString warning = QString::fromStdString(warnings[0]);
    QVERIFY2(warning.contains(helperPath + QLatin1Char(' ') + failure), run.err.c_str());
    const QString where = logged ? QStringLiteral("the report is kept in ") + logPath
                                 : QStringLiteral("the report follows on standard output");
    QVERIFY2(warning.contains(where), run.err.c_str());
    // The report is in the log, or else on standard output.
    QFile log(logPath);
    QCOMPARE(log.open(QIODevice::ReadOnly), logged);
    // Without a log the report must be found in standard output instead.
    const std::string report = logged ? log.readAll().toStdString() : run.out;
    QVERIFY2(report.find(reported.toStdString()) != std::string::npos, run.out.c_str());
    // The console message is expected exactly when no log is kept, and never when one is.
    QCOMPARE(run.out.find("An error has occurred during program execution.") != std::string::npos, !logged);
  }
};

// HOME and the offscreen platform are set before startUp and QApplication are created, so the
// reporter and Qt both see them; the integration and the dialogs are installed only once the
// application exists.
int main(int argc, char **argv) {
  // The reporter's files go to a folder of this run.
  QTemporaryDir folder;
  // Points at a local of main, which outlives qExec and so every test.
  home = &folder;
  qputenv("HOME", folder.path().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  startUp();
  QApplication app(argc, argv);
  qt::installQtIntegration();
  dialogs::installDialogs();
  DialogFlowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "dialog_flow_test.moc"
