// Whole dialog runs as the processing asks for them: the classic dialog's
// link to the detailed one, the message box, auto-close and its restart by
// input, the steps request, the send progress window, and the request
// and outcome as the dialog process receives and returns them.

#include "src/crashreport/dialogs/dialog_session.h"

#include "src/crashreport/config/option_secrets.h"
#include "src/crashreport/dialogs/dialog_rules.h"
#include "src/crashreport/dialogs/dialog_wire.h"
#include "src/crashreport/dialogs/request_frame.h"
#include "src/crashreport/dialogs/send_progress_window.h"
#include "src/crashreport/dialogs/window_behaviour.h"
#include "tests/crashreport/dialogs/dialog_fixture.h"
#include "tests/crashreport/dialogs/modal_steps.h"

#include <cstdio>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace crashnote;
using namespace crashnote::dialogs;
using namespace crashnote::dialogs::test;

namespace {

// Stands in for the wall clock of a window's auto-close: real seconds never
// reach its timer, the test passes each second itself.
class AutoCloseSeconds : public QObject {
 public:
  // Filters the events of every object in the application, so real ticks of any auto-close timer
  // are swallowed.
  AutoCloseSeconds() { qApp->installEventFilter(this); }

  // Delivers one QTimerEvent with the timer's own id; passing_ lets it through the filter only for
  // the duration of the synchronous sendEvent. An absent or stopped timer means no second passes.
  void pass(QWidget *window) {
    auto *timer = window->findChild<QTimer *>(QStringLiteral("autoCloseTimer"));
    if (!timer || !timer->isActive()) return;
    QTimerEvent second(timer->timerId());
    passing_ = true;
    QCoreApplication::sendEvent(timer, &second);
    passing_ = false;
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Returning true drops the event: only timer events for an object named autoCloseTimer,
    // outside pass, are dropped.
    return event->type() == QEvent::Timer && !passing_ && watched->objectName() == QLatin1String("autoCloseTimer");
  }

 private:
  bool passing_ = false;
};

}  // namespace

class DialogSessionTest : public QObject {
  Q_OBJECT
 private slots:
  // The terminate tick set in the classic dialog must reach the outcome after the details link
  // replaces that dialog with the detailed one, which opens expanded and without a details button.
  void classicLinkOpensTheDetailedDialogExpanded() {
    RequestFixture f(ClassicKind, [](OptionValues &o) { o.terminateThreshold = 0; });
    QStringList seen;
    whenModalOpens({[&](QWidget *w) {
                      seen << w->objectName();
                      w->findChild<QCheckBox *>("terminateBox")->setChecked(true);
                      QTest::mouseClick(w->findChild<QLabel *>("detailsLink"), Qt::LeftButton);
                    },
                    [&](QWidget *w) {
                      seen << w->objectName();
                      QVERIFY(!w->findChild<QPushButton *>("detailsButton"));
                      QVERIFY(w->findChild<QTabWidget *>("pages")->isVisible());
                      QTest::mouseClick(w->findChild<QPushButton *>("okButton"), Qt::LeftButton);
                    }});
    const DialogOutcome outcome = runDialog(f.request);
    QCOMPARE(seen, (QStringList{"CN_MS_Dialog", "CN_Dialog"}));
    QVERIFY(outcome.terminate);  // kept from the classic dialog
    QVERIFY(outcome.detailedShown);
  }

  // The tab in the fixture's message is expected to show as a space, and the box must stay on top.
  void messageBoxShowsCaptionAndMessage() {
    RequestFixture f(MessageBoxKind);
    QString seen;
    whenModalOpens({[&](QWidget *w) {
      auto *box = qobject_cast<QMessageBox *>(w);
      seen = box->windowTitle() + QLatin1Char('|') + box->text();
      QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
      box->done(QMessageBox::Ok);
    }});
    runDialog(f.request);
    QCOMPARE(seen, QStringLiteral("Error occurred|Table COMPONEN is locked. Try again."));
  }

  // The boxes of sending, through the same operation the dialog process runs.
  void sendingBoxesShowTheirCaptionTextAndIcon_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("caption");
    QTest::addColumn<int>("text");  // a message text, or -1 for the request's message
    QTest::addColumn<int>("icon");
    using Op = DialogOperation;
    // A send outcome picks its text and icon by whether the request was sent; a delivery error
    // shows the request's own message under the error caption.
    QTest::newRow("sent") << int(Op::SendOutcome) << true << int(msgInformation) << int(msgSendSuccess)
                          << int(QMessageBox::Information);
    QTest::newRow("not sent") << int(Op::SendOutcome) << false << int(msgInformation) << int(msgSendFailure)
                              << int(QMessageBox::Critical);
    QTest::newRow("delivery error") << int(Op::DeliveryError) << false << int(msgError) << -1
                                    << int(QMessageBox::Critical);
    QTest::newRow("bug closed") << int(Op::BugClosed) << false << int(msgInformation) << int(msgBugClosed)
                                << int(QMessageBox::Information);
  }

  void sendingBoxesShowTheirCaptionTextAndIcon() {
    QFETCH(int, operation);
    QFETCH(bool, sent);
    QFETCH(int, caption);
    QFETCH(int, text);
    QFETCH(int, icon);
    RequestFixture f(MessageBoxKind);
    f.request.send = sent;
    f.request.message = "[SMTP] Socket timeout.";
    QString seen;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    whenModalOpens({[&](QWidget *w) {
      auto *box = qobject_cast<QMessageBox *>(w);
      seen = box->windowTitle() + QLatin1Char('|') + box->text();
      shownIcon = box->icon();
      QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
      box->done(QMessageBox::Ok);
    }});
    // Through the wire, as the dialog process receives it.
    runOperation(decodeRequest(encodeRequest({DialogOperation(operation), f.request, {}})));
    const MessageTexts &texts = f.request.options.messageTexts;
    // Caption and text index the request's messageTexts; a text of -1 selects the request's
    // message instead.
    QCOMPARE(seen, QString::fromStdString(texts[caption] + "|" + (text < 0 ? f.request.message : texts[text])));
    QCOMPARE(int(shownIcon), icon);
  }

  // With a 3 s auto-close, an untouched window closes after 3 passed seconds; a key at second 2
  // restarts the count, so it closes at 2 + 3 = 5.
  void autoCloseAfterNSecondsRestartedByAKey_data() {
    QTest::addColumn<int>("keyAfter");  // seconds; -1 none
    QTest::addColumn<int>("closedAfter");
    QTest::newRow("untouched") << -1 << 3;
    QTest::newRow("key after two seconds") << 2 << 5;
  }

  void autoCloseAfterNSecondsRestartedByAKey() {
    QFETCH(int, keyAfter);
    QFETCH(int, closedAfter);
    RequestFixture f(ClassicKind, [](OptionValues &o) { o.dialogAutoClose = 3; });
    AutoCloseSeconds clock;
    int seconds = 0;
    int interval = 0;
    whenModalOpens({[&](QWidget *w) {
      if (auto *timer = w->findChild<QTimer *>(QStringLiteral("autoCloseTimer"))) interval = timer->interval();
      // Passes up to 10 seconds while the window stays visible; seconds ends as the number passed
      // before the window closed itself, and close afterwards ends the run if it never did.
      for (; w->isVisible() && seconds < 10; ++seconds) {
        if (seconds == keyAfter) QTest::keyClick(w, Qt::Key_Shift);
        clock.pass(w);
      }
      w->close();
    }});
    runDialog(f.request);
    // The timer ticks once per second, counting the seconds down itself.
    QCOMPARE(interval, 1000);
    QCOMPARE(seconds, closedAfter);
  }

  // With a delivery configured, closing by auto-close must still come back as a dismissal, with
  // send false.
  void autoCloseIsADismissal() {
    RequestFixture f(ClassicKind, [](OptionValues &o) { o.dialogAutoClose = 1; });
    f.configureDelivery();
    AutoCloseSeconds clock;
    bool closedItself = false;
    whenModalOpens({[&](QWidget *w) {
      clock.pass(w);
      closedItself = !w->isVisible();
      w->close();
    }});
    const DialogOutcome outcome = runDialog(f.request);
    QVERIFY(closedItself);
    QVERIFY(!outcome.send);
  }

  // The steps box opens with the prefill; the returned text is trimmed at both ends, with its
  // inner newline kept.
  void stepsRequestReturnsTheTrimmedText() {
    RequestFixture f(ClassicKind);
    whenModalOpens({[&](QWidget *w) {
      QCOMPARE(w->objectName(), QStringLiteral("CN_REQUEST"));
      QCOMPARE(w->windowTitle(), QStringLiteral("Request"));
      auto *box = w->findChild<QPlainTextEdit *>("stepsBox");
      QCOMPARE(box->toPlainText(), QStringLiteral("typed before"));
      box->setPlainText(QStringLiteral("  1. abri a lista\n2. gravei  "));
      QTest::mouseClick(w->findChild<QPushButton *>("okButton"), Qt::LeftButton);
    }});
    QCOMPARE(runStepsRequest(f.request, "typed before"), std::string("1. abri a lista\n2. gravei"));
  }

  // The window's status joins message number and step, and place puts it in the bottom-right
  // corner of the active work area, within 10 px for the frame.
  void sendProgressStatusAndPlace() {
    RequestFixture f(ClassicKind, [](OptionValues &o) { o.sendFlags |= sendFlagBackground; });
    SendProgressWindow window(f.request);
    QCOMPARE(window.windowTitle(), QStringLiteral("Send."));
    window.setMessageNumber(2, 3);
    window.setStep(116);
    QCOMPARE(window.statusLine(), QStringLiteral("Message 2/3: Sending message..."));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.place();
    // In the corner, give or take the frame the platform adds.
    const QRect area = WindowBehaviour::activeWorkArea();
    QVERIFY(area.contains(window.geometry()));
    QVERIFY(area.right() - window.geometry().right() < 10 && area.bottom() - window.geometry().bottom() < 10);

    // sendProgressWanted is false until a delivery is configured, and false whenever its second
    // argument is false.
    QVERIFY(!sendProgressWanted(f.request, true));
    f.configureDelivery();
    QVERIFY(sendProgressWanted(f.request, true));
    QVERIFY(!sendProgressWanted(f.request, false));
  }

  void wireKeepsRequestAndOutcome() {
    RequestFixture f(DetailedKind, [](OptionValues &o) {
      o.messageTexts[msgInvalidEmail] = "E-mail inválido.";
      o.dialogAutoClose = 30;
      o.smtpPassword = "senha-smtp";
      o.zipPassword = "senha-zip";
    });
    f.request.duplicate = true;
    f.request.exceptionCount = 7;
    const WireRequest back = decodeRequest(encodeRequest({DialogOperation::StepsRequest, f.request, "passos"}));
    QVERIFY(back.operation == DialogOperation::StepsRequest);
    // Everything the dialog shows crosses, no password does.
    QVERIFY(back.request.options == withoutSecrets(f.request.options));
    QVERIFY(back.request.options.smtpPassword.empty() && back.request.options.zipPassword.empty());
    QCOMPARE(back.request.reportText, f.request.reportText);
    QCOMPARE(back.request.message, f.request.message);
    QCOMPARE(back.request.exceptionCount, 7u);
    QVERIFY(back.request.duplicate);
    QCOMPARE(back.request.settingsPath, f.request.settingsPath);
    QCOMPARE(back.prefill, std::string("passos"));

    // By the checks below, the fields run send, screenshot, copy, terminate, email, steps,
    // detailedShown; steps is left empty to check that its absence survives the trip.
    const DialogOutcome outcome{true, false, true, true, std::string("ana@x.org"), std::nullopt, true};
    const DialogOutcome returned = decodeOutcome(encodeOutcome(outcome));
    QVERIFY(returned.send && !returned.screenshot && returned.copy && returned.terminate && returned.detailedShown);
    QCOMPARE(returned.email.value_or(""), std::string("ana@x.org"));
    QVERIFY(!returned.steps);
    // Two bytes can't form a request, so decodeRequest must throw instead of returning a partial
    // one.
    QVERIFY_THROWS_EXCEPTION(std::exception, decodeRequest(QByteArray("\x01\x02", 2)));
  }

  // The dialog process takes a request only whole, and holds no more of it
  // than has come, whatever the length word says.
  void requestFrameIsTakenOnlyWhole_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QByteArray>("request");
    // The "cut short" row shows the length word is 4 bytes: framed.left(6) holds only "pe" of the
    // request, and framed.left(3) holds none of it.
    const QByteArray framed = frameRequest("pedido");
    QTest::newRow("whole, more behind it") << framed + "resto" << true << QByteArray("pedido");
    QTest::newRow("cut short") << framed.left(6) << false << QByteArray("pe");
    QTest::newRow("length word cut short") << framed.left(3) << false << QByteArray();
    // A length word far beyond the input yields false with just the 6 bytes that arrived, not a
    // buffer of the announced size.
    QTest::newRow("length word far past the input")
        << QByteArray("\xff\xff\xff\xf0pedido", 10) << false << QByteArray("pedido");
  }

  void requestFrameIsTakenOnlyWhole() {
    QFETCH(QByteArray, input);
    QFETCH(bool, whole);
    QFETCH(QByteArray, request);
    // readRequestFrame reads from a FILE*, so the input is written to a temporary file and rewound
    // before reading.
    std::FILE *in = std::tmpfile();
    QVERIFY(in);
    QCOMPARE(std::fwrite(input.constData(), 1, std::size_t(input.size()), in), std::size_t(input.size()));
    std::rewind(in);
    QByteArray read;
    const bool took = readRequestFrame(in, read);
    std::fclose(in);
    QCOMPARE(took, whole);
    QCOMPARE(read, request);
  }
};

#include "dialog_session_test.moc"

// Returns a new object with no parent; whoever calls this must delete it.
QObject *makeDialogSessionTest() { return new DialogSessionTest; }
