#include "failures.h"
#include "message_box_answerer.h"
#include "relator_falhas.h"
#include "tratamento_falhas.h"

#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The reporter keeps its log under the user's profile folder: a temporary one here.
class ReporterTakesOver : public ::testing::Test {
 protected:
  void SetUp() override {
    previousHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    entregaFalhasAoRelator();
  }
  void TearDown() override {
    defineTratadorFalhas(&mostraMensagemDaFalha);
    qputenv("HOME", previousHome);
  }
  // The one log file written under the profile folder.
  QString log() {
    QStringList logs;
    for (QDirIterator it(home.path(), {"*.cnl"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) logs << it.next();
    if (logs.size() != 1) return {};
    QFile file(logs[0]);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }

  QTemporaryDir home;
  QByteArray previousHome;
};

TEST_F(ReporterTakesOver, FailureEscapingAnEventHandlerIsReportedAndLoggedAndTheLoopGoesOn) {
  MessageBoxAnswerer answerer;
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
  EXPECT_TRUE(answerer.texts.isEmpty());  // the reporter's dialog, not the standard box
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
