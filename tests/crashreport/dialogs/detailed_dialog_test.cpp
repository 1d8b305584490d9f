// The detailed dialog: its pages by report flags, the first page option,
// the list views and their stored widths, collapsed and expanded states,
// the check boxes and the terminate button.

#include "src/crashreport/dialogs/detailed_dialog.h"

#include "src/crashreport/dialogs/dialog_rules.h"
#include "src/crashreport/dialogs/dialog_settings.h"
#include "tests/crashreport/dialogs/dialog_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using namespace crashnote;
using namespace crashnote::dialogs;
using namespace crashnote::dialogs::test;

namespace {

// Collects the texts of all tabs, in index order.
QStringList tabTitles(const QTabWidget *tabs) {
  QStringList titles;
  for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
  return titles;
}

}  // namespace

class DetailedDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void pagesFollowReportFlags_data() {
    QTest::addColumn<int>("reportFlags");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("current");
    // General and Call Stack are always present. Bit 4 (0x10) adds Modules and Processes, and bit
    // 5 (0x20) adds Assembler and CPU.
    const QStringList all{"General", "Call Stack", "Modules", "Processes", "Assembler", "CPU"};
    // firstPage indexes this full list of six, so 5 is CPU, 3 is Processes and 1 is Call Stack.
    // When that page is absent, as with 4 and neither bit set, General is shown.
    QTest::newRow("bits 4 and 5") << 0x30 << 5 << all << "CPU";
    QTest::newRow("bit 4 only") << 0x10 << 3 << QStringList{"General", "Call Stack", "Modules", "Processes"}
                                << "Processes";
    QTest::newRow("bit 5 only") << 0x20 << 1 << QStringList{"General", "Call Stack", "Assembler", "CPU"}
                                << "Call Stack";
    QTest::newRow("neither, absent first page") << 0x00 << 4 << QStringList{"General", "Call Stack"} << "General";
  }
  void pagesFollowReportFlags() {
    QFETCH(int, reportFlags);
    QFETCH(int, firstPage);
    QFETCH(QStringList, titles);
    QFETCH(QString, current);
    RequestFixture f(DetailedKind, [&](OptionValues &o) {
      o.reportFlags = std::uint8_t(reportFlags);
      o.firstDialogPage = std::uint8_t(firstPage);
    });
    DetailedDialog dialog(f.request, {});
    auto *tabs = dialog.findChild<QTabWidget *>("pages");
    QCOMPARE(tabTitles(tabs), titles);
    QCOMPARE(tabs->tabText(tabs->currentIndex()), current);
  }

  void pagesShowTheReport() {
    RequestFixture f(DetailedKind);
    DetailedDialog dialog(f.request, {});
    // Each page is found by its object name, then by its first child of the wanted type.
    auto *general = dialog.findChild<QWidget *>("CN_TAB_GENERAL")->findChild<QTextEdit *>();
    QVERIFY(general->isReadOnly());
    QVERIFY(general->toPlainText().contains(QStringLiteral("2.7 ID")));
    // The General page holds only the general part of the report, not the call stack section.
    QVERIFY(!general->toPlainText().contains(QStringLiteral("Call Stack Information")));

    auto *stack = dialog.findChild<QWidget *>("CN_TAB_CALLSTACK")->findChild<QTreeWidget *>();
    QCOMPARE(stack->headerItem()->text(4), QStringLiteral("Procedure/Method"));
    QVERIFY(stack->topLevelItemCount() > 1);
    // The first row is a thread header spanning every column, and the frames follow below it.
    QVERIFY(stack->topLevelItem(0)->isFirstColumnSpanned());  // the thread line
    QVERIFY(stack->topLevelItem(0)->text(0).startsWith(QStringLiteral("*Exception Thread")));
    // 89 is the first column's width expected when no widths are stored.
    QCOMPARE(stack->columnWidth(0), 89);

    auto *caption = dialog.findChild<QWidget *>("CN_TAB_CPU")->findChild<QLabel *>();
    QCOMPARE(caption->text(), QStringLiteral("CPU Information"));
    auto *cpu = dialog.findChild<QWidget *>("CN_TAB_CPU")->findChild<QTextEdit *>();
    QVERIFY(cpu->toPlainText().startsWith(QStringLiteral("Registers:")));
  }

  void collapsedUntilDetailsAndSizeStored() {
    RequestFixture f(DetailedKind);
    DetailedDialog dialog(f.request, {});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.expanded());
    // Collapsed, the dialog is shorter than its expanded default of 745 by 468.
    QVERIFY(dialog.height() < 468);
    QTest::mouseClick(dialog.findChild<QPushButton *>("detailsButton"), Qt::LeftButton);
    QVERIFY(dialog.expanded());
    QCOMPARE(dialog.size(), QSize(745, 468));

    // The size and column width changed while expanded are the ones stored on OK, even after the
    // dialog is collapsed again.
    dialog.resize(800, 500);
    auto *stack = dialog.findChild<QWidget *>("CN_TAB_CALLSTACK")->findChild<QTreeWidget *>();
    stack->setColumnWidth(4, 321);
    QTest::mouseClick(dialog.findChild<QPushButton *>("detailsButton"), Qt::LeftButton);
    QVERIFY(!dialog.expanded());
    QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);

    const dialogs::DialogSettings stored = dialogs::readDialogSettings(f.settingsPath());
    // The stored width and height are those set while expanded, not the collapsed size.
    QCOMPARE(QSize(stored.width, stored.height), QSize(800, 500));
    QCOMPARE(stored.callStackColumns[4], 321);
    // Both stored position fields are nonzero after closing.
    QVERIFY(stored.left && stored.top);

    DetailedDialog again(f.request, {});
    // A new dialog, once expanded, restores the stored size and the stored column width.
    again.setExpanded(true);
    QCOMPARE(again.size(), QSize(800, 500));
    QCOMPARE(again.findChild<QWidget *>("CN_TAB_CALLSTACK")->findChild<QTreeWidget *>()->columnWidth(4), 321);
  }

  void expandedByFlagOrLinkWithoutDetailsButton() {
    // The expanded flag opens the dialog expanded but keeps the button that collapses it. Opened
    // from the link, with the fourth argument true, it is expanded and has no details button.
    RequestFixture f(DetailedKind, [](OptionValues &o) { o.dialogFlags |= dialogFlag::expanded; });
    DetailedDialog byFlag(f.request, {});
    QVERIFY(byFlag.expanded());
    QVERIFY(byFlag.findChild<QPushButton *>("detailsButton"));

    RequestFixture g(DetailedKind);
    DetailedDialog byLink(g.request, {}, {}, true);
    QVERIFY(byLink.expanded());
    QVERIFY(!byLink.findChild<QPushButton *>("detailsButton"));
  }

  void checkBoxesBecomeTheChoices() {
    RequestFixture f(DetailedKind);
    f.configureDelivery();
    // Both the screenshot send flag and a screenshot in the request are set, which is what makes
    // the screenshot box appear.
    f.request.options.sendFlags |= sendFlagScreenshot;
    f.request.screenshot = true;
    DetailedDialog dialog(f.request, {true, true, false, false, {}, {}, false});
    dialog.show();
    auto *send = dialog.findChild<QCheckBox *>("sendBox");
    auto *screenshot = dialog.findChild<QCheckBox *>("screenshotBox");
    auto *copy = dialog.findChild<QCheckBox *>("copyBox");
    QCOMPARE(send->text(), QStringLiteral("&Send this error via Internet"));
    QVERIFY(send->isChecked() && screenshot->isChecked() && !copy->isChecked());
    QVERIFY(screenshot->isEnabled());
    // Unchecking send disables the screenshot box. After checking copy, the outcome reports no
    // sending and a copy request.
    send->click();
    QVERIFY(!screenshot->isEnabled());
    copy->click();
    QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);
    QVERIFY(!dialog.outcome().send);
    QVERIFY(dialog.outcome().copy);
    // Closing this dialog with OK also reports detailedShown.
    QVERIFY(dialog.outcome().detailedShown);
  }

  void withoutDeliveryNoSendOrScreenshotBox() {
    RequestFixture f(DetailedKind);
    DetailedDialog dialog(f.request, {});
    // Without delivery only the copy box remains, and with no support page set there is no support
    // link.
    QVERIFY(!dialog.findChild<QCheckBox *>("sendBox"));
    QVERIFY(!dialog.findChild<QCheckBox *>("screenshotBox"));
    QVERIFY(dialog.findChild<QCheckBox *>("copyBox"));
    QVERIFY(!dialog.findChild<QLabel *>("supportLink"));
  }

  void terminateButtonRequestsAndCloses() {
    RequestFixture f(DetailedKind);
    // Four exceptions bring up the terminate button, labelled for a restart under the fixture's
    // options. Three exceptions do not.
    f.request.exceptionCount = 4;
    DetailedDialog dialog(f.request, {});
    dialog.show();
    auto *terminate = dialog.findChild<QPushButton *>("terminateButton");
    QCOMPARE(terminate->text(), QStringLiteral("&Restart"));
    QTest::mouseClick(terminate, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.outcome().terminate);

    f.request.exceptionCount = 3;
    DetailedDialog early(f.request, {});
    QVERIFY(!early.findChild<QPushButton *>("terminateButton"));
  }

  void supportLinkWhenAnAddressIsSet() {
    // The label text holds both the caption and the page address, and it shows a pointing-hand
    // cursor like a link.
    RequestFixture f(DetailedKind, [](OptionValues &o) { o.supportPage = "http://127.0.0.1/suporte"; });
    DetailedDialog dialog(f.request, {});
    auto *link = dialog.findChild<QLabel *>("supportLink");
    QVERIFY(link->text().contains(QStringLiteral("Go to the Support Page")));
    QVERIFY(link->text().contains(QStringLiteral("http://127.0.0.1/suporte")));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
  }
};

#include "detailed_dialog_test.moc"

QObject *makeDetailedDialogTest() { return new DetailedDialogTest; }
