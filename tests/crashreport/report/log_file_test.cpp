/*
 * Checks the report log, a file of entries in which each report is followed by three line breaks
 * and one more sits between entries. A count limit drops the oldest entries. A repeated bug
 * identifier raises item 2.8 of the stored entry instead of adding a new one. Notes go into item
 * 2.10 of the newest matching entry. The log is deleted when the logged version differs from the
 * current one.
 */
#include "src/crashreport/report/log/log_entries.h"
#include "src/crashreport/report/log/log_items.h"
#include "src/crashreport/report/log/report_log.h"
#include "tests/crashreport/report/sample_report.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace crashnote::report;

namespace {

// A minimal report: one table and nothing else, tagged to tell entries apart.
QString tinyReport(int tag) {
  // Item 2.7 carries the tag, so readLogItem(entry, "2.7") shows which report an entry came from.
  // Table T is what makes the text count as an entry.
  return QStringLiteral(
             "CrashNote 6.0.6\r\n\r\nException:\r\n------\r\n  2.7 ID: %1\r\n\r\n"
             "T:\r\n---\r\n|x|\r\n---\r\n\r\n")
      .arg(tag);
}

QString readFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString &path, const QString &text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
}

// Each test gets a fresh temporary folder, and the log file does not exist until saveReport writes
// it.
struct LogFile : ::testing::Test {
  QTemporaryDir folder;
  QString path = folder.filePath("veldorin.cnl");
  QString sample = formatReport(sampleInput(), sampleFacts()).text;
};

}  // namespace

TEST(LogEntries, SplitKeepsEachEntryAndDropsPiecesWithoutTable) {
  const QString first = logEntryFromReport(tinyReport(1));
  const QString second = logEntryFromReport(tinyReport(2));
  const QString notAReport = QStringLiteral("garbage\r\n\r\n\r\n");
  // The garbage piece has no table and is dropped; empty text gives no entries.
  EXPECT_EQ(splitLogText(joinLogEntries({first, notAReport, second})), QStringList({first, second}));
  EXPECT_TRUE(splitLogText({}).isEmpty());
}

TEST(LogEntries, FileWithoutFinalLineBreaksStillYieldsItsLastEntry) {
  const QString first = logEntryFromReport(tinyReport(1));
  // chopped(6) removes the three closing CRLFs of the last entry, yet that entry is still found
  // and read.
  const QString cut = joinLogEntries({first, logEntryFromReport(tinyReport(2))}).chopped(6);
  const QStringList entries = splitLogText(cut);
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0], first);
  EXPECT_EQ(readLogItem(entries[1], "2.7"), QStringLiteral("2"));
}

TEST_F(LogFile, FullLogDropsOldestEntry) {
  for (int i = 0; i < 32; ++i) ASSERT_TRUE(saveReport(path, tinyReport(i), 32));
  ASSERT_EQ(readLogEntries(path).size(), 32);
  // The 33rd save under a limit of 32 drops tag 0, so the first entry is tag 1 and the last is tag
  // 32.
  ASSERT_TRUE(saveReport(path, tinyReport(32), 32));
  const QStringList entries = readLogEntries(path);
  ASSERT_EQ(entries.size(), 32);
  EXPECT_EQ(readLogItem(entries.first(), "2.7"), QStringLiteral("1"));
  EXPECT_EQ(readLogItem(entries.last(), "2.7"), QStringLiteral("32"));
  // Stored format: each report, three line breaks, one more between entries.
  EXPECT_TRUE(readFile(path).endsWith(tinyReport(32) + "\r\n\r\n\r\n"));
  EXPECT_TRUE(readFile(path).contains(tinyReport(30) + "\r\n\r\n\r\n\r\n" + tinyReport(31)));
}

TEST_F(LogFile, NegativeLimitKeepsEverything) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(saveReport(path, tinyReport(i), -1));
  EXPECT_EQ(readLogEntries(path).size(), 5);
}

TEST_F(LogFile, SameErrorThreeTimesLeavesOneEntryCountingThree) {
  const QString bugId = formatReport(sampleInput(), sampleFacts()).bugId;
  for (int i = 0; i < 3; ++i) {
    // countIfDuplicate returns false while no entry holds the bug identifier, so only the first
    // pass saves. The next two raise the count from 1 to 3.
    if (!countIfDuplicate(path, bugId, "Count")) {
      ASSERT_TRUE(saveReport(path, sample, 32));
    }
  }
  const QStringList entries = readLogEntries(path);
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(readLogItem(entries[0], "2.8"), QStringLiteral("3"));
  EXPECT_TRUE(entries[0].contains("  2.8 Count         : 3\r\n  2.9 Status"));
}

TEST_F(LogFile, HiddenCountIsInsertedAlignedAtEndOfSection) {
  ReportInput input = sampleInput();
  input.options.generalSectionMask &= ~(std::uint64_t(1) << 13);  // 2.8
  ASSERT_TRUE(saveReport(path, formatReport(input, sampleFacts()).text, 32));
  const QString bugId = formatReport(input, sampleFacts()).bugId;
  // With 2.8 hidden, the saved entry has no count line. The first repeat inserts one after the
  // section's last item, 2.10, padded to that section's label column, and the second repeat makes
  // it 3.
  ASSERT_TRUE(countIfDuplicate(path, bugId, "Count"));
  ASSERT_TRUE(countIfDuplicate(path, bugId, "Count"));
  const QString entry = readLogEntries(path).value(0);
  EXPECT_TRUE(entry.contains("  2.10 Note         : \r\n  2.8 Count         : 3\r\n\r\nUser:")) << entry.toStdString();
}

// Shown or hidden by the options, item 2.10 of the newest entry of the
// report holds the note; other entries stay as they were.
TEST_F(LogFile, NoteGoesIntoTheNewestEntryOfItsReport) {
  const QString note = QStringLiteral("Cannot start /opt/veldorin/veldorin again: Permission denied.");
  for (const bool hidden : {false, true}) {
    QFile::remove(path);
    ReportInput input = sampleInput();
    if (hidden) input.options.generalSectionMask &= ~(std::uint64_t(1) << 15);
    const BuiltReport report = formatReport(input, sampleFacts());
    // Two tiny entries surround two copies of the same report. The note must land in entries[2],
    // the later copy, and replace the earlier two-line note rather than add to it.
    for (const QString &text : {tinyReport(1), report.text, report.text, tinyReport(2)})
      ASSERT_TRUE(saveReport(path, text, 32));
    ASSERT_TRUE(noteOnReport(path, report.bugId, "Note", "an earlier note\r\non two lines"));
    ASSERT_TRUE(noteOnReport(path, report.bugId, "Note", note));
    const QStringList entries = readLogEntries(path);
    ASSERT_EQ(entries.size(), 4);
    EXPECT_TRUE(entries[2].contains("  2.9 Status        : New\r\n  2.10 Note         : " + note + "\r\n\r\nUser:"))
        << entries[2].toStdString();
    EXPECT_EQ(entries[1], logEntryFromReport(report.text));
    EXPECT_EQ(entries[3], logEntryFromReport(tinyReport(2)));
  }
  // An identifier that no entry holds returns false.
  EXPECT_FALSE(noteOnReport(path, "FFFFFFFF-FFFFFFFF", "Note", note));
}

TEST(LogItems, MultiLineValueIsReadBack) {
  const QString entry = QStringLiteral(
      "CrashNote 6.0.6\r\n\r\nUser:\r\n---\r\n"
      "  3.5 Privileges: a:_b\r\n"
      "                  .\r\n"
      "                  c\r\n"
      "  3.6 Next      : x\r\n");
  // Reading undoes the layout: ":_" turns back into ": " and "." back into an empty line. A
  // missing item gives nullopt.
  EXPECT_EQ(readLogItem(entry, "3.5"), QStringLiteral("a: b\r\n\r\nc"));
  EXPECT_EQ(readLogItem(entry, "3.6"), QStringLiteral("x"));
  EXPECT_EQ(readLogItem(entry, "3.7"), std::nullopt);
}

TEST_F(LogFile, VersionChangeDeletesLog) {
  ASSERT_TRUE(saveReport(path, sample, 32));
  // 1.0.0 matches the logged version, so the file stays. 1.1.0 differs, so the file is deleted and
  // the call returns true.
  EXPECT_FALSE(deleteLogOfOtherVersion(path, "1.0.0"));
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_TRUE(deleteLogOfOtherVersion(path, "1.1.0"));
  EXPECT_FALSE(QFile::exists(path));
}

// A version that is not known, in the log or now, is no change of version.
TEST_F(LogFile, UnknownVersionKeepsLog) {
  struct Case {
    QString logged, current;
  };
  // An empty version on either side, logged or current, keeps the file.
  for (const Case &c : {Case{"1.0.0", ""}, Case{"", "1.0.0"}}) {
    ReportInput input = sampleInput();
    input.application.version = c.logged;
    ASSERT_TRUE(saveReport(path, formatReport(input, sampleFacts()).text, 32));
    EXPECT_FALSE(deleteLogOfOtherVersion(path, c.current)) << c.logged.toStdString() << "|" << c.current.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    QFile::remove(path);
  }
}

TEST_F(LogFile, MissingOrEmptyFileHasNoEntries) {
  EXPECT_TRUE(readLogEntries(path).isEmpty());
  writeFile(path, {});
  EXPECT_TRUE(readLogEntries(path).isEmpty());
  // A missing or empty log is never deleted.
  EXPECT_FALSE(deleteLogOfOtherVersion(path, "2.0"));
}

// A count a damaged or very old log holds is raised without wrapping around.
TEST(LogItems, CountIsRaisedWhateverTheLogHolds) {
  struct Case {
    const char *stored, *raised;
  };
  // Text and empty values become 2. 2147483647 goes past the 32-bit range to 2147483648. The
  // 64-bit maximum stays as it is. A number too large for 64 bits is treated like text and becomes
  // 2.
  const Case cases[] = {
      {"x", "2"},
      {"", "2"},
      {"41", "42"},
      {"2147483647", "2147483648"},
      {"9223372036854775807", "9223372036854775807"},
      {"99999999999999999999", "2"},
  };
  for (const Case &c : cases) {
    const QString entry = QStringLiteral(
                              "CrashNote 6.0.6\r\n\r\nException:\r\n------\r\n  2.7 ID   : 1A2B\r\n"
                              "  2.8 Count: %1\r\n\r\nT:\r\n---\r\n|x|\r\n")
                              .arg(c.stored);
    EXPECT_EQ(readLogItem(countRepeat(entry, "Count"), "2.8"), QString(c.raised)) << c.stored;
  }
}
