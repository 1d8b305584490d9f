// The classic send dialog driven as a user would: what it offers with and
// without a delivery, the e-mail box and its storage, the terminate offer,
// the link to the details and the custom button.

#include "src/crashreport/dialogs/classic_dialog.h"

#include "src/crashreport/dialogs/dialog_rules.h"
#include "src/crashreport/dialogs/dialog_settings.h"
#include "tests/crashreport/dialogs/dialog_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace crashnote;
using namespace crashnote::dialogs;
using namespace crashnote::dialogs::test;

namespace {

// Collects the texts of the visible push buttons, in findChildren order.
QStringList visibleButtons(const QWidget &dialog) {
  QStringList texts;
  for (auto *button : dialog.findChildren<QPushButton *>())
    if (button->isVisible()) texts << button->text();
  return texts;
}

// A visible label matches when its text starts with the given text after trimming, so a prefix of
// a longer label also counts.
bool showsText(const QWidget &dialog, const std::string &text) {
  for (auto *label : dialog.findChildren<QLabel *>())
    if (label->isVisible() && label->text().startsWith(QString::fromStdString(text).trimmed())) return true;
  return false;
}

}  // namespace

class ClassicDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // With no delivery set up, the dialog is a plain error notice with a single button.
  void withoutDeliveryOffersOnlyOk() {
    RequestFixture f(ClassicKind);
    ClassicDialog dialog(f.request, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const MessageTexts &t = f.request.options.messageTexts;
    QCOMPARE(visibleButtons(dialog), QStringList{QStringLiteral("&OK")});
    // closeButton carries the OK text here and must be the default and focused button.
    QVERIFY(dialog.findChild<QPushButton *>("closeButton")->isDefault());
    QVERIFY(dialog.findChild<QPushButton *>("closeButton")->hasFocus());
    QVERIFY(!dialog.findChild<QLineEdit *>("emailBox"));
    QVERIFY(!showsText(dialog, t[msgClassicPlease]) && !showsText(dialog, t[msgClassicDetails]));
    QVERIFY(showsText(dialog, t[msgClassicError]));
    // The tab in the message is shown as a blank.
    QVERIFY(showsText(dialog, "Table COMPONEN is locked. Try again."));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Error occurred"));
    // The dialog is expected to have a fixed width of 419.
    QCOMPARE(dialog.width(), 419);
  }

  void withDeliveryOffersSendAndDontSend() {
    RequestFixture f(ClassicKind);
    f.configureDelivery();
    ClassicDialog dialog(f.request, {true, false, false, false, {}, {}, false});
    dialog.show();
    const MessageTexts &t = f.request.options.messageTexts;
    QCOMPARE(visibleButtons(dialog),
             (QStringList{QStringLiteral("&Send Error Report"), QStringLiteral("&Don't Send")}));
    QVERIFY(showsText(dialog, t[msgClassicPlease]) && showsText(dialog, t[msgClassicDetails]));
    QVERIFY(dialog.findChild<QLineEdit *>("emailBox"));

    QTest::mouseClick(dialog.findChild<QPushButton *>("sendButton"), Qt::LeftButton);
    // Sending hides the dialog and records send in the outcome.
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.outcome().send);
  }

  void duplicateOrNoUserChoiceHidesSending_data() {
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<int>("dialogFlags");
    // One row marks the request as a duplicate, and the other passes different dialog flags. In
    // both cases only OK shows, even though delivery is configured.
    QTest::newRow("duplicate") << true << 0x18F;
    QTest::newRow("user may not choose") << false << 0x10F;
  }
  void duplicateOrNoUserChoiceHidesSending() {
    QFETCH(bool, duplicate);
    QFETCH(int, dialogFlags);
    RequestFixture f(ClassicKind, [&](OptionValues &o) { o.dialogFlags = std::uint16_t(dialogFlags); });
    f.configureDelivery();
    f.request.duplicate = duplicate;
    ClassicDialog dialog(f.request, {true, false, false, false, {}, {}, false});
    dialog.show();
    QCOMPARE(visibleButtons(dialog), QStringList{QStringLiteral("&OK")});
    QTest::mouseClick(dialog.findChild<QPushButton *>("closeButton"), Qt::LeftButton);
    QVERIFY(dialog.outcome().send);  // not the user's to change
  }

  void emailBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("stored");
    // Each row gives the typed text, whether Send closes the dialog, and what the settings file
    // holds afterwards. A valid address is stored trimmed, an empty one closes and keeps the
    // earlier one, and one lacking a dot or an at sign is refused.
    QTest::newRow("valid, trimmed") << "  ana@farmacia.com.br " << true << "ana@farmacia.com.br";
    QTest::newRow("empty") << "" << true << "before@example.org";
    QTest::newRow("no dot") << "ana@farmacia" << false << "before@example.org";
    QTest::newRow("no at") << "ana.farmacia.com" << false << "before@example.org";
  }
  void emailBox() {
    QFETCH(QString, typed);
    QFETCH(bool, closes);
    QFETCH(QString, stored);
    RequestFixture f(ClassicKind);
    f.configureDelivery();
    dialogs::DialogSettings before;
    before.email = QStringLiteral("before@example.org");
    // The settings file is seeded with an earlier address so the test can see whether it is kept
    // or replaced. The email box starts out showing it.
    dialogs::writeDialogSettings(f.settingsPath(), before);

    ClassicDialog dialog(f.request, {true, false, false, false, {}, {}, false});
    dialog.show();
    auto *email = dialog.findChild<QLineEdit *>("emailBox");
    QCOMPARE(email->text(), QStringLiteral("before@example.org"));
    email->setText(typed);
    // Only a refused address brings up a message box.
    auto message = closes ? std::make_shared<QString>() : answerNextMessageBox();
    QTest::mouseClick(dialog.findChild<QPushButton *>("sendButton"), Qt::LeftButton);

    QCOMPARE(!dialog.isVisible(), closes);
    QCOMPARE(dialogs::readDialogSettings(f.settingsPath()).email, stored);
    if (closes) {
      // An empty typed address closes with no email in the outcome. Otherwise the outcome carries
      // the trimmed address.
      QCOMPARE(QString::fromStdString(dialog.outcome().email.value_or("")),
               typed.trimmed().isEmpty() ? QString() : stored);
    } else {
      // QTRY_COMPARE keeps polling until the message box text has arrived.
      QTRY_COMPARE(*message, QStringLiteral("Error.|Invalid email."));
      QVERIFY(!dialog.outcome().email);
    }
  }

  void terminateOffer_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("offer");
    // The offer appears only from the fourth exception on, and only with a nonzero
    // terminateChoice: 2 offers a restart, 1 offers to end, and 0 offers nothing.
    QTest::newRow("first") << 1 << 2 << "";
    QTest::newRow("third") << 3 << 2 << "";
    QTest::newRow("fourth, restart") << 4 << 2 << "Restart application.";
    QTest::newRow("fourth, end") << 4 << 1 << "Terminate application.";
    QTest::newRow("fourth, no choice") << 4 << 0 << "";
  }
  void terminateOffer() {
    QFETCH(int, count);
    QFETCH(int, choice);
    QFETCH(QString, offer);
    RequestFixture f(ClassicKind, [&](OptionValues &o) { o.terminateChoice = std::uint8_t(choice); });
    f.request.exceptionCount = std::uint32_t(count);
    ClassicDialog dialog(f.request, {});
    dialog.show();
    auto *box = dialog.findChild<QCheckBox *>("terminateBox");
    QCOMPARE(box ? box->text() : QString(), offer);
    // Rows with no box end here.
    if (!box) return;
    box->setChecked(true);
    QTest::mouseClick(dialog.findChild<QPushButton *>("closeButton"), Qt::LeftButton);
    QVERIFY(dialog.outcome().terminate);
  }

  void stepsBoxWithReportFlagBit1() {
    // Setting bit 1 of reportFlags (0x02) adds the steps box.
    RequestFixture f(ClassicKind, [](OptionValues &o) { o.reportFlags |= 0x02; });
    ClassicDialog dialog(f.request, {});
    dialog.show();
    QTest::keyClicks(dialog.findChild<QPlainTextEdit *>("stepsBox"), "  opened the forms list  ");
    // Escape closes the dialog and still keeps the typed steps, trimmed of their surrounding
    // blanks.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.outcome().steps.value_or("?"), std::string("opened the forms list"));
  }

  void linkLeadsToTheDetails() {
    RequestFixture f(ClassicKind);
    ClassicDialog dialog(f.request, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The link is a label, not a button. Clicking it closes the dialog and sets detailsRequested.
    auto *link = dialog.findChild<QLabel *>("detailsLink");
    QCOMPARE(link->text(), QStringLiteral("click here."));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.detailsRequested());

    // Clearing the details dialog flag removes the link altogether.
    RequestFixture withoutDetails(ClassicKind, [](OptionValues &o) { o.dialogFlags &= ~dialogFlag::details; });
    ClassicDialog plain(withoutDetails.request, {});
    QVERIFY(!plain.findChild<QLabel *>("detailsLink"));
  }

  void customButtonClosesOnlyWhenTheEventSaysSo() {
    RequestFixture f(ClassicKind, [](OptionValues &o) { o.dialogFlags |= dialogFlag::customButton; });
    int clicks = 0;
    // The third argument is called on each custom button click, and the dialog closes only when it
    // returns true, here on the second click.
    ClassicDialog dialog(f.request, {}, [&] { return ++clicks == 2; });
    dialog.show();
    auto *custom = dialog.findChild<QPushButton *>("customButton");
    QCOMPARE(custom->text(), QStringLiteral("&Help"));
    QTest::mouseClick(custom, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(custom, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(clicks, 2);
  }

  void textsComeFromTheOptions() {
    RequestFixture f(ClassicKind, [](OptionValues &o) {
      // Both the caption and the OK button text come from the request's message texts, so changing
      // them renames the window and the button.
      o.messageTexts[msgDialogCaption] = "Erro";
      o.messageTexts[msgOkButton] = "&Fechar";
    });
    ClassicDialog dialog(f.request, {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Erro"));
    dialog.show();
    QCOMPARE(visibleButtons(dialog), QStringList{QStringLiteral("&Fechar")});
  }
};

#include "classic_dialog_test.moc"

// Returns a new test object, which the caller owns.
QObject *makeClassicDialogTest() { return new ClassicDialogTest; }
