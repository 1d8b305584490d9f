#include "src/crashreport/report/log/log_place.h"

#include "src/crashreport/report/log/report_log.h"
#include "tests/crashreport/support/user_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace crashnote::report;
using crashnote::test::UserFolder;

TEST_F(UserFolder, LogFileNameForms) {
  struct Case {
    LogNameInput input;
    QString expected;
  };
  const QString user = home.path() + "/CrashNote/";
  const Case cases[] = {
      {{"/opt/veldorin/veldorin", "", false, ""}, user + "veldorin.cnl"},
      {{"/opt/veldorin/veldorin.bin", "/var/log/vel", false, ""}, "/var/log/vel/veldorin.cnl"},
      {{"/opt/veldorin/veldorin", "/srv/logs/", false, ""}, "/srv/logs/veldorin.cnl"},
      {{"/opt/veldorin/veldorin", "/srv/Erros.CNL", false, ""}, "/srv/Erros.CNL"},
      {{"/opt/veldorin/veldorin", "", true, "balc/ao:1"}, user + "veldorin_balc_ao_1.cnl"},
      {{"/opt/veldorin/veldorin", "/srv/all.cnl", true, "pc"}, "/srv/all_pc.cnl"},
  };
  for (const Case &c : cases) EXPECT_EQ(preferredLogFileName(c.input), c.expected) << c.expected.toStdString();
}

TEST_F(UserFolder, FreshHomeGetsTheUsersFolderMadeInsteadOfTheFallback) {
  ASSERT_FALSE(QFileInfo::exists(home.filePath("CrashNote")));
  for (const LogNameInput &input : {LogNameInput{"/opt/veldorin/veldorin", "", false, ""},
                                    LogNameInput{"/opt/veldorin/veldorin", home.filePath("CrashNote"), true, "pc"}}) {
    const QString path = logFileName(input);
    EXPECT_EQ(path, preferredLogFileName(input));
    EXPECT_TRUE(saveReport(path, "CrashNote 6.0.6\r\nT:\r\n-\r\n|x|\r\n-\r\n", 32));
  }
  EXPECT_FALSE(QFileInfo::exists(home.filePath("CrashNote/veldorin")));
}

TEST_F(UserFolder, UnwritablePlaceFallsBackToProgramFolderInUserFolder) {
  const LogNameInput input{"/opt/veldorin/veldorin.bin", "/proc/no-such-folder", false, ""};
  const QString path = logFileName(input);
  EXPECT_EQ(path, home.path() + "/CrashNote/veldorin/veldorin.cnl");
  EXPECT_TRUE(saveReport(path, "CrashNote 6.0.6\r\nT:\r\n-\r\n|x|\r\n-\r\n", 32));
  EXPECT_EQ(readLogEntries(path).size(), 1);
}

TEST_F(UserFolder, WritablePlaceIsKeptAndNotLeftBehind) {
  QDir(home.path()).mkpath("logs");
  const QString path = logFileName({"/opt/veldorin/veldorin", home.filePath("logs"), false, ""});
  EXPECT_EQ(path, home.filePath("logs/veldorin.cnl"));
  EXPECT_FALSE(QFile::exists(path));  // the write test removed what it created
}

// The fallback is not checked like the preferred place: were a link put
// there, the log operations themselves still write nothing through it.
TEST_F(UserFolder, LinkAtTheFallbackIsNeitherReadNorWrittenThroughNorRemoved) {
  const QString report = "CrashNote 6.0.6\r\n  1.3 Version: 0.9\r\n  2.7 ID: 1A2B\r\nT:\r\n-\r\n|x|\r\n-\r\n";
  const QString elsewhere = home.filePath("elsewhere.cnl");
  ASSERT_TRUE(saveReport(elsewhere, report, 32));
  QFile target(elsewhere);
  ASSERT_TRUE(target.open(QIODevice::ReadOnly));
  const QByteArray before = target.readAll();
  target.close();

  const LogNameInput input{"/opt/veldorin/veldorin", "/proc/no-such-folder", false, ""};
  const QString fallback = fallbackFileName(input.programPath, "veldorin.cnl");
  ASSERT_TRUE(QFile::link(elsewhere, fallback));
  const QString path = logFileName(input);
  ASSERT_EQ(path, fallback);

  EXPECT_TRUE(readLogEntries(path).isEmpty());
  EXPECT_FALSE(countIfDuplicate(path, "1A2B", "Count"));
  EXPECT_FALSE(noteOnReport(path, "1A2B", "Note", "x"));
  EXPECT_FALSE(deleteLogOfOtherVersion(path, "1.0"));
  EXPECT_FALSE(saveReport(path, report, 32));
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  ASSERT_TRUE(target.open(QIODevice::ReadOnly));
  EXPECT_EQ(target.readAll(), before);
}
