/*
 * Builds the requests the dialog tests run and answers message boxes for them. Each RequestFixture
 * holds the formatted sample report, a fixed message with a tab in it, one exception and a
 * settings path inside its own temporary folder, and it lets the test change the options first.
 * answerNextMessageBox polls every 10 ms for a modal QMessageBox, records "caption|text" and
 * closes it with Ok.
 */
#include "tests/crashreport/dialogs/dialog_fixture.h"

#include "tests/crashreport/report/sample_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace crashnote::dialogs::test {

QString sampleReportText() { return report::formatReport(sampleInput(), sampleFacts()).text; }

RequestFixture::RequestFixture(std::uint8_t kind, const std::function<void(OptionValues &)> &change) {
  request.kind = kind;
  request.reportText = sampleReportText();
  request.message = "Table COMPONEN is locked.\tTry again.";
  request.exceptionCount = 1;
  // The path lies inside the fixture's QTemporaryDir, so each test gets its own settings file and
  // it goes away with the fixture.
  request.settingsPath = folder.filePath(QStringLiteral("CrashNote.ini")).toStdString();
  if (change) change(request.options);
}

void RequestFixture::configureDelivery() {
  request.options.emailMode = 1;
  request.send = true;
}

std::shared_ptr<QString> answerNextMessageBox() {
  auto seen = std::make_shared<QString>();
  auto *poll = new QTimer(qApp);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, seen] {
    // Only a QMessageBox counts; any other modal window, or none, leaves the timer polling.
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box) return;
    *seen = box->windowTitle() + QLatin1Char('|') + box->text();
    poll->stop();
    poll->deleteLater();
    box->done(QMessageBox::Ok);
  });
  poll->start();
  return seen;
}

}  // namespace crashnote::dialogs::test
