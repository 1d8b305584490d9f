// The user's e-mail address and steps put into a finished report.

#include "src/crashreport/dialogs/report_user_input.h"

#include "src/crashreport/report/log/log_items.h"
#include "tests/crashreport/dialogs/dialog_fixture.h"

#include <QTest>

using namespace crashnote::dialogs;

namespace {

const QString header = QStringLiteral("Request");
const QString stack = QStringLiteral("Call Stack Information");

// The rule under the header of the section that holds the item.
QString ruleOfSectionWith(const QString &report, const QString &item) {
  const QStringList lines = report.split(QStringLiteral("\r\n"));
  qsizetype rule = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // A non-empty line made only of '-' counts as a rule. The last rule seen before the item
    // belongs to the item's section.
    if (!lines[i].isEmpty() && lines[i].count(QLatin1Char('-')) == lines[i].size()) rule = i;
    // Items start with two spaces, their key and a space, so "3.3" does not match "3.31".
    if (lines[i].startsWith(QStringLiteral("  ") + item + QLatin1Char(' '))) return lines[rule];
  }
  // An empty string means the item was not found.
  return {};
}

}  // namespace

class ReportUserInputTest : public QObject {
  Q_OBJECT
 private slots:
  void emailReplacesItem33AndWidensTheRule() {
    const QString report = crashnote::dialogs::test::sampleReportText();
    const QString email = QStringLiteral("a.very.long.address.of.the.pharmacy.user@farmacia-exemplo.com.br");
    const QString changed = withItemValue(report, QStringLiteral("3.3"), email);
    QCOMPARE(crashnote::report::readLogItem(changed, QStringLiteral("3.3")).value_or("?"), email);
    QCOMPARE(crashnote::report::readLogItem(changed, QStringLiteral("3.2")),
             crashnote::report::readLogItem(report, QStringLiteral("3.2")));
    // The section's lines run from the "  3.1 " item up to the blank line that ends the section.
    // `start` points at the "\r\n" before that item, so +2 skips it.
    qsizetype longest = 0;
    const qsizetype start = changed.indexOf(QStringLiteral("\r\n  3.1 "));
    for (const QString &line : changed.mid(start + 2, changed.indexOf(QStringLiteral("\r\n\r\n"), start) - start - 2)
                                   .split(QStringLiteral("\r\n")))
      longest = std::max(longest, line.size());
    // The rule must widen to the longest line, which is now the one with the long address.
    QCOMPARE(ruleOfSectionWith(changed, QStringLiteral("3.3")).size(), longest);
    // Other sections keep their text.
    QCOMPARE(changed.left(changed.indexOf(QStringLiteral("User:"))),
             report.left(report.indexOf(QStringLiteral("User:"))));
  }

  void requestSectionBeforeTheCallStackReplacedWhenAskedAgain() {
    // The sample report carries a request section of the builder's own.
    const QString report = crashnote::dialogs::test::sampleReportText();
    QCOMPARE(report.count(QStringLiteral("Request:\r\n")), 1);
    const QString bare = withRequestSection(report, header, stack, QString());
    QCOMPARE(bare.count(QStringLiteral("Request:\r\n")), 0);
    // The section below is followed by one blank line and then the call stack header, so removing
    // the request section leaves no gap.
    QVERIFY(bare.contains(QStringLiteral("  8.1 Loja: 3\r\n\r\n") + stack + QStringLiteral(":\r\n")));

    const QString once = withRequestSection(bare, header, stack, QStringLiteral("abri a lista"));
    QVERIFY(once.contains(QStringLiteral("Request:\r\n")));
    QVERIFY(once.contains(QStringLiteral("  8.1 : abri a lista\r\n\r\n") + stack + QStringLiteral(":\r\n")));
    // Asking again replaces the section instead of adding a second one.
    const QString twice = withRequestSection(once, header, stack, QStringLiteral("gravei o item"));
    QCOMPARE(twice.count(QStringLiteral("Request:\r\n")), 1);
    QVERIFY(twice.contains(QStringLiteral("  8.1 : gravei o item\r\n")));
    // An empty text removes what was added, giving back exactly the bare report.
    QCOMPARE(withRequestSection(twice, header, stack, QString()), bare);
  }
};

#include "report_user_input_test.moc"

// The caller owns the returned object. The test main holds it in a `unique_ptr`.
QObject *makeReportUserInputTest() { return new ReportUserInputTest; }
