#include "src/app/relator_falhas.h"

#include "src/app/tratamento_falhas.h"
#include "src/platform/failures.h"
#include "tests/crashreport/support/scoped_environment.h"
#include "tests/support/message_box_answerer.h"
#include "tests/support/reporter_window_button.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The reporter keeps its log under the user's profile folder: a temporary one here.
class ReporterTakesOver : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.set("HOME", home.path().toLocal8Bit());
    entregaFalhasAoRelator();
  }
  void TearDown() override { defineTratadorFalhas(&mostraMensagemDaFalha); }
  // The one log file written under the profile folder.
  QString log() {
    QStringList logs;
    for (QDirIterator it(home.path(), {"*.cnl"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
      logs << it.next();
    if (logs.size() != 1) return {};
    QFile file(logs[0]);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }

  QTemporaryDir home;
  crashnote::test::ScopedEnvironment environment;
};

TEST_F(ReporterTakesOver, FailureEscapingAnEventHandlerIsShownLoggedAndTheLoopGoesOn) {
  MessageBoxAnswerer answerer;
  ReporterWindowButton closer(QStringLiteral("closeButton"));
  QPushButton button(QStringLiteral("falha"));
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    if (++clicks == 1) throw EConvertError(QStringLiteral("'x9' is not a valid integer value"));
  });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);

  const QString report = log();
  EXPECT_TRUE(report.startsWith(QStringLiteral("CrashNote "))) << report.left(200).toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("EConvertError")));
  EXPECT_TRUE(report.contains(QStringLiteral("'x9' is not a valid integer value")));
  // The raise is named from the program's own debug data: source file and line.
  static const QRegularExpression raiseLine(
      QStringLiteral(R"(\|relator_falhas_test\.cpp *\|[^|\r\n]*\|[^|\r\n]*\| *\d+\[\d+\] *\|)"));
  EXPECT_TRUE(raiseLine.match(report).hasMatch()) << report.toStdString();
  // The version the build wrote into the program file names the program and
  // the raising module, and is the application's version.
  const QString version = QStringLiteral(VELDORIN_PROGRAM_VERSION);
  EXPECT_EQ(QCoreApplication::applicationVersion(), version);
  for (const char *item : {"1\\.3", "2\\.4"}) {
    const QRegularExpression line(
        QStringLiteral("\r\n  %1 [^:\r\n]*: %2\r\n").arg(QLatin1String(item), QRegularExpression::escape(version)));
    EXPECT_TRUE(line.match(report).hasMatch()) << item << report.toStdString();
  }
  EXPECT_EQ(closer.shown, QStringList{"CN_MS_Dialog"});
  EXPECT_TRUE(answerer.texts.isEmpty());  // the reporter's dialog, not the standard box
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
