// A real report filed in a fixture Mantis: the test program raises a
// failure with web mode 6, once to create the entry and once more to raise
// its count; a refused login is the tracker's warning.

#include "tests/crashreport/send/trackers/fixture_tracker.h"
#include "tests/crashreport/support/run_program.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>

namespace {

using crashnote::test::FixtureTracker;

// Each test gets a fresh temporary root with home and tmp folders, so the program's per-user and
// temporary files stay within that test.
class TrackerSending : public testing::Test {
 protected:
  TrackerSending() {
    for (const char *folder : {"home", "tmp"}) QDir(root_.path()).mkpath(folder);
  }

  crashnote::test::ProgramRun run(const FixtureTracker &tracker, const std::string &password,
                                  const std::string &sendFlags) {
    const QString file = root_.filePath("test.options");
    // The options file is rewritten whole on each call and named by CN_TEST_OPTIONS. A second run
    // in the same test therefore gets the same settings, while the tracker keeps its entries.
    crashnote::test::writeWholeFile(file, "CrashRateOperation=0\nSendFlags=" + sendFlags + "\nWebMode=6\nWebAddress=" +
                                              tracker.webAddress() + "\nWebPort=" + std::to_string(tracker.port()) +
                                              "\nTrackerUser=reporter\nTrackerPassword=" + password +
                                              "\nTrackerProject=Register\nTrackerCategory=Crashes\n"
                                              "TrackerAssignee=ana\n");
    return crashnote::test::runProgram({CRASHNOTE_TESTPROG, "notify", "runtime"},
                                       {{"QT_QPA_PLATFORM", "offscreen"},
                                        {"HOME", root_.filePath("home").toStdString()},
                                        {"TMPDIR", root_.filePath("tmp").toStdString()},
                                        {"CN_TEST_OPTIONS", file.toStdString()}});
  }

  QTemporaryDir root_;
};

TEST_F(TrackerSending, AFailureBecomesAnEntryAndItsRepeatRaisesTheCount) {
  FixtureTracker tracker("mantis");
  const auto first = run(tracker, "s3cret", "0x311");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(tracker.entries().size(), 1) << first.err;
  const QJsonObject entry = tracker.entries().at(0).toObject();
  const QRegularExpression title(R"(^\[v1\.0\.0\.0 - 1\]: (\S+) \(([0-9A-F]{4})\)$)");
  const auto match = title.match(entry["summary"].toString());
  ASSERT_TRUE(match.hasMatch()) << entry["summary"].toString().toStdString();
  EXPECT_NE(first.err.find("Class: " + match.captured(1).toStdString() + " - Bug: " + match.captured(2).toStdString()),
            std::string::npos)
      << first.err;
  EXPECT_TRUE(entry["description"].toString().endsWith('.'));
  ASSERT_EQ(entry["files"].toArray().size(), 1);
  // The single attachment must be larger than 100 bytes, so an empty upload fails the test.
  EXPECT_GT(entry["files"].toArray().at(0)["size"].toInt(), 100);

  // Running the same failure again must leave one entry, whose summary has the count raised from 1
  // to 2 and is otherwise unchanged.
  const auto second = run(tracker, "s3cret", "0x311");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(tracker.entries().size(), 1);
  EXPECT_EQ(tracker.entries().at(0)["summary"].toString(),
            QString(entry["summary"].toString()).replace(" - 1]", " - 2]"));
}

TEST_F(TrackerSending, ARefusedLoginIsTheTrackersWarning) {
  FixtureTracker tracker("mantis");
  // With a wrong password the program still exits with 0; the refused login shows only as the
  // tracker warning text in standard error, and no entry is filed.
  const auto result = run(tracker, "wrong", "0x310");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(tracker.entries().isEmpty());
  EXPECT_NE(result.err.find("eeWebTrakerError"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("Invalid login request."), std::string::npos) << result.err;
}

}  // namespace
