// The tracker delivery as the web delivery calls it: the web mode picks the
// tracker, the report's items make the entry, and each failing result is
// the warning with its own text.

#include "src/crashreport/send/trackers/tracker_delivery.h"

#include "src/crashreport/processing/internal_failure.h"
#include "tests/crashreport/send/trackers/fixture_tracker.h"

#include <gtest/gtest.h>

using namespace crashnote;

namespace {

// Builds one ProcessingContext per test around a default CaughtException, with the tracker login,
// project, category and report items every case shares.
class TrackerDelivery : public testing::Test {
 protected:
  TrackerDelivery() : ctx_(exception_) {
    // The record reads its options through this pointer, so the webMode and webAddress changes
    // that send() makes reach it.
    ctx_.record.options = &ctx_.options;
    ctx_.record.bugId = "ABCD";
    ctx_.reportItems = {"1.0.0.0", "EClass", "Access violation"};
    ctx_.options.trackerUser = "reporter";
    ctx_.options.trackerPassword = "s3cret";
    ctx_.options.trackerProject = "Register";
    ctx_.options.trackerCategory = "Crashes";
    test::writeWholeFile(files_.filePath("BugReport.zip"), "PK package bytes");
    // The last warning is read and cleared through free functions rather than through ctx_, so it
    // is cleared here and again before each case.
    clearLastWarning();
  }

  // Each call sets the mode and loopback address for that tracker and uses a fresh SendProgress.
  bool send(const test::FixtureTracker &tracker, std::uint8_t webMode, std::vector<QString> attachments) {
    ctx_.options.webMode = webMode;
    ctx_.options.webAddress = tracker.webAddress();
    ctx_.options.webPort = std::uint32_t(tracker.port());
    dialogs::SendProgress progress(ctx_);
    return send::sendToTracker(ctx_, attachments, progress);
  }

  CaughtException exception_;
  ProcessingContext ctx_;
  QTemporaryDir files_;
};

TEST_F(TrackerDelivery, TheWebModePicksTheTrackerAndTheReportMakesTheEntry) {
  struct Case {
    std::uint8_t webMode;
    std::string kind;
    bool withPackage;
  };
  // Web modes 4, 5 and 6 pick Bugzilla, FogBugz and Mantis. Mantis is sent without the package, so
  // its entry must hold no files.
  for (const Case &c : {Case{4, "bugzilla", true}, Case{5, "fogbugz", true}, Case{6, "mantis", false}}) {
    SCOPED_TRACE(c.kind);
    clearLastWarning();
    test::FixtureTracker tracker(c.kind);
    std::vector<QString> attachments;
    if (c.withPackage) attachments.push_back(files_.filePath("BugReport.zip"));
    EXPECT_TRUE(send(tracker, c.webMode, attachments));
    EXPECT_EQ(lastWarning().code, eeNone) << lastWarning().message;
    ASSERT_EQ(tracker.entries().size(), 1);
    const QJsonObject entry = tracker.entries().at(0).toObject();
    EXPECT_EQ(entry["summary"].toString(), "[v1.0.0.0 - 1]: EClass (ABCD)");
    EXPECT_EQ(entry["files"].toArray().size(), c.withPackage ? 1 : 0);
  }
}

TEST_F(TrackerDelivery, EachFailingResultIsTheWarningWithItsText) {
  struct Case {
    QStringList arguments;
    std::string password;
    std::string project;
    std::string warning;
  };
  // On Mantis, a wrong password fails at login and an unknown project fails at selection. A broken
  // search or report page gives that stage's text, and a redirect loop answering the login counts
  // as a login failure.
  const Case cases[] = {
      {{}, "wrong", "Register", "Invalid login request."},
      {{}, "s3cret", "Stock", "Invalid selection request."},
      {{"--broken", "view_all_bug_page.php"}, "s3cret", "Register", "Invalid search request."},
      {{"--broken", "bug_report.php"}, "s3cret", "Register", "Invalid insert request."},
      {{"--hostile", "loop"}, "s3cret", "Register", "Invalid login request."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.warning);
    clearLastWarning();
    test::FixtureTracker tracker("mantis", c.arguments);
    ctx_.options.trackerPassword = c.password;
    ctx_.options.trackerProject = c.project;
    EXPECT_FALSE(send(tracker, 6, {files_.filePath("BugReport.zip")}));
    EXPECT_EQ(lastWarning().code, eeWebTrakerError);
    EXPECT_EQ(lastWarning().message, c.warning);
  }
  clearLastWarning();
  // A stored entry with the same title sends the dialogue down the update path, so breaking
  // bug_update.php gives the modify warning.
  test::FixtureTracker tracker(
      "mantis", {"--broken", "bug_update.php"},
      R"json([{"id": 3, "summary": "[v1.0.0.0 - 1]: EClass (ABCD)", "status": "10", "description": ""}])json");
  EXPECT_FALSE(send(tracker, 6, {}));
  EXPECT_EQ(lastWarning().message, "Invalid modify request.");
}

// Without the send window there is no box to show: a closed entry is a
// success that told nobody.
TEST_F(TrackerDelivery, AClosedEntryIsASuccessWithoutWarning) {
  // The stored title already carries count 2 and is closed: send returns true with no warning,
  // bugClosedShown stays false and the summary is not raised.
  test::FixtureTracker tracker("fogbugz", {},
                               R"json([{"id": 9, "summary": "[v1.0.0.0 - 2]: EClass (ABCD)", "closed": true}])json");
  EXPECT_TRUE(send(tracker, 5, {}));
  EXPECT_EQ(lastWarning().code, eeNone);
  EXPECT_FALSE(ctx_.bugClosedShown);
  EXPECT_EQ(tracker.entries().at(0)["summary"].toString(), "[v1.0.0.0 - 2]: EClass (ABCD)");
}

}  // namespace
