// Runs the dialog test classes on the offscreen platform.

#include <memory>
#include <QApplication>
#include <QTest>

QObject *makeClassicDialogTest();
QObject *makeDetailedDialogTest();
QObject *makeDialogSessionTest();
QObject *makeReportUserInputTest();

int main(int argc, char **argv) {
  // The variable is set before `QApplication` is built, because the platform is chosen at
  // construction.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int failures = 0;
  for (auto make : {makeClassicDialogTest, makeDetailedDialogTest, makeDialogSessionTest, makeReportUserInputTest}) {
    std::unique_ptr<QObject> test(make());
    // `qExec` returns the number of failed test functions. These counts add up across classes, and
    // the process ends with 1 if any test failed.
    failures += QTest::qExec(test.get(), argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
