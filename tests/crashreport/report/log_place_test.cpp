/*
 * Tests how the log file path is chosen and guarded. preferredLogFileName builds the wanted path
 * from the program path, a configured place, a per-computer flag and a computer name. logFileName
 * returns that path when the place can be written, and otherwise a per-program folder under the
 * user's CrashNote folder. Each test runs in the UserFolder fixture, whose home folder holds
 * everything it creates. Later tests check that the log operations refuse a symbolic link, that
 * folders get 0700 and files 0600 under any umask, and that a folder others can write is refused.
 */
#include "src/crashreport/report/log/log_place.h"

#include "src/crashreport/report/log/report_log.h"
#include "src/crashreport/report/log/xml_export.h"
#include "tests/crashreport/support/user_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace crashnote::report;
using crashnote::test::UserFolder;

// The cases trace the naming rules. An empty place gives the user folder plus the program's base
// name with .cnl, and a .bin suffix is dropped, so veldorin.bin gives veldorin.cnl. A place ending
// in a separator, or with no extension, is a folder. A place ending in .CNL is used as the file
// itself. With the per-computer flag, '/' and ':' in the name become '_' and the name follows the
// stem: balc/ao:1 gives veldorin_balc_ao_1.cnl, and /srv/all.cnl with pc gives /srv/all_pc.cnl.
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
  // The expected path is streamed so a failure names the case.
  for (const Case &c : cases) EXPECT_EQ(preferredLogFileName(c.input), c.expected) << c.expected.toStdString();
}

// The CrashNote folder must not exist beforehand. logFileName has to create it and keep the
// preferred path, rather than treat the missing folder as unwritable.
TEST_F(UserFolder, FreshHomeGetsTheUsersFolderMadeInsteadOfTheFallback) {
  ASSERT_FALSE(QFileInfo::exists(home.filePath("CrashNote")));
  for (const LogNameInput &input : {LogNameInput{"/opt/veldorin/veldorin", "", false, ""},
                                    LogNameInput{"/opt/veldorin/veldorin", home.filePath("CrashNote"), true, "pc"}}) {
    const QString path = logFileName(input);
    EXPECT_EQ(path, preferredLogFileName(input));
    EXPECT_TRUE(saveReport(path, "CrashNote 6.0.6\r\nT:\r\n-\r\n|x|\r\n-\r\n", 32));
  }
  // No per-program fallback folder may appear as a side effect.
  EXPECT_FALSE(QFileInfo::exists(home.filePath("CrashNote/veldorin")));
}

TEST_F(UserFolder, UnwritablePlaceFallsBackToProgramFolderInUserFolder) {
  const LogNameInput input{"/opt/veldorin/veldorin.bin", "/proc/no-such-folder", false, ""};
  const QString path = logFileName(input);
  EXPECT_EQ(path, home.path() + "/CrashNote/veldorin/veldorin.cnl");
  EXPECT_TRUE(saveReport(path, "CrashNote 6.0.6\r\nT:\r\n-\r\n|x|\r\n-\r\n", 32));
  // Reading one entry back shows the fallback file holds the whole report.
  EXPECT_EQ(readLogEntries(path).size(), 1);
}

TEST_F(UserFolder, WritablePlaceIsKeptAndNotLeftBehind) {
  QDir(home.path()).mkpath("logs");
  // The folder exists and is writable, so logFileName keeps the place after probing it.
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
  // fallbackFileName gives the path logFileName returns for an unwritable place, so the link can
  // be planted exactly there first.
  const QString fallback = fallbackFileName(input.programPath, "veldorin.cnl");
  ASSERT_TRUE(QFile::link(elsewhere, fallback));
  const QString path = logFileName(input);
  // The path is still chosen with the link in place. The refusal is left to the operations below.
  ASSERT_EQ(path, fallback);

  // Each operation must fail or read nothing while the path is a link, rather than follow it to
  // elsewhere.cnl.
  EXPECT_TRUE(readLogEntries(path).isEmpty());
  EXPECT_FALSE(countIfDuplicate(path, "1A2B", "Count"));
  EXPECT_FALSE(noteOnReport(path, "1A2B", "Note", "x"));
  EXPECT_FALSE(deleteLogOfOtherVersion(path, "1.0"));
  EXPECT_FALSE(saveReport(path, report, 32));
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  ASSERT_TRUE(target.open(QIODevice::ReadOnly));
  // The link's target is compared byte for byte with its contents before the operations ran.
  EXPECT_EQ(target.readAll(), before);
}

namespace {

// lstat reports the link's own mode rather than its target's. Masking with 07777 keeps the
// permission, setuid, setgid and sticky bits. Failure gives 0, so a missing file fails every mode
// check.
mode_t modeOf(const QString &path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A file that cannot be opened reads as empty.
QByteArray contentOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kReport = "CrashNote 6.0.6\r\nT:\r\n-\r\n|x|\r\n-\r\n";

}  // namespace

// Another user of the machine reads nothing the reporter writes, whatever the
// umask and with a home folder of 0755.
TEST_F(UserFolder, TheReportFolderAndItsFilesAreTheUsersAlone) {
  // With home at 0755 others could enter it, so privacy must come from the CrashNote folder and
  // file modes themselves.
  ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
  // The umask 0 would grant everything and 0277 would strip the owner's write and execute bits.
  // Expecting 0700 and 0600 in every pass means the modes are set regardless of the umask.
  for (const mode_t mask : {mode_t(022), mode_t(0), mode_t(0277)}) {
    // Each pass starts without the folder, so every mode checked comes from creation under that
    // pass's umask.
    QDir(home.filePath("CrashNote")).removeRecursively();
    const mode_t previous = ::umask(mask);
    const QString log = logFileName({"/opt/veldorin/veldorin", "", false, ""});
    const bool saved = saveReport(log, kReport, 32);
    // The fallback lives in CrashNote/veldorin, so both folder levels get created and checked.
    const QString fallback = logFileName({"/opt/veldorin/veldorin", "/proc/no-such-folder", false, ""});
    const bool savedAside = saveReport(fallback, kReport, 32);
    const QString xml = home.filePath("CrashNote/veldorin.xml");
    const bool exported = writeXmlExport(readLogEntries(log), xml);
    ::umask(previous);
    SCOPED_TRACE(mask);
    ASSERT_TRUE(saved && savedAside && exported);
    EXPECT_EQ(modeOf(home.filePath("CrashNote")), 0700u);
    EXPECT_EQ(modeOf(home.filePath("CrashNote/veldorin")), 0700u);
    for (const QString &file : {log, fallback, xml}) EXPECT_EQ(modeOf(file), 0600u) << file.toStdString();
  }
}

// A folder where others can put entries is no place for the log: a link of
// theirs, there now or made later, would send the report elsewhere.
TEST_F(UserFolder, ALogFolderOthersCanWriteIsRefusedAndAPlantedLinkLeftUntouched) {
  struct Case {
    const char *name;
    mode_t folderMode;
    bool plantedLink;
  };
  const QString target = home.filePath("target.txt");
  // Four cases: sticky world-writable with a link, private with a link, world-writable empty, and
  // group-writable empty. The private folder is refused only because of the link. The others are
  // refused for their mode alone.
  for (const Case &c :
       {Case{"link in a folder everybody writes", 01777, true}, Case{"link in a private folder", 0700, true},
        Case{"nothing yet in a folder everybody writes", 01777, false},
        Case{"nothing yet in a folder the group writes", 0775, false}}) {
    SCOPED_TRACE(c.name);
    const QString shared = home.filePath("shared");
    QDir(shared).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), c.folderMode), 0);
    // The target is rewritten each pass so any write through the link shows up as changed content.
    QFile::remove(target);
    {
      QFile file(target);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("precious");
    }
    const QString planted = shared + "/veldorin.cnl";
    if (c.plantedLink) {
      ASSERT_TRUE(QFile::link(target, planted));
    }

    const QString log = logFileName({"/opt/veldorin/veldorin", shared, false, ""});
    // Every case ends at the fallback.
    EXPECT_EQ(log, home.filePath("CrashNote/veldorin/veldorin.cnl")) << "the fallback";
    EXPECT_TRUE(saveReport(log, kReport, 32));
    // saveReport refuses the planted path even when it is named directly and no link is there.
    EXPECT_FALSE(saveReport(planted, kReport, 32)) << "nor written there when asked directly";
    EXPECT_EQ(contentOf(target), "precious");
    EXPECT_EQ(QFileInfo(planted).isSymLink(), c.plantedLink);
    // Exactly the planted link, or nothing, may remain, so no probe file is left behind.
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(),
              c.plantedLink ? 1 : 0)
        << "nothing left behind";
  }
}
