// The tracker dialogues against fixture trackers on loopback that serve
// recorded Mantis, Bugzilla and FogBugz pages: what they create and change,
// the requests as sent, and pages that are hostile.
#include "src/crashreport/send/trackers/bugzilla_send_report.h"
#include "src/crashreport/send/trackers/fogbugz_send_report.h"
#include "src/crashreport/send/trackers/mantis_send_report.h"
#include "src/crashreport/send/trackers/progress_connection.h"
#include "tests/crashreport/send/trackers/fixture_tracker.h"

#include <chrono>
#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace crashnote::send::trackers;
using crashnote::test::fieldLines;
using crashnote::test::fieldValue;
using crashnote::test::FixtureTracker;
using crashnote::test::pagesOf;
using crashnote::test::storedEntry;

namespace {

// In order: version, exception class, bug id and message. Together they give kTitle.
const TrackerValues kValues{"1.0.0.0", "EClass", "ABCD", "Access violation."};
const QString kTitle = "[v1.0.0.0 - 1]: EClass (ABCD)";

// The fifth value is the assignee as each tracker shows it: an e-mail address for Bugzilla, a full
// name for FogBugz and a login name for Mantis. Bugzilla is given no category.
TrackerOptions optionsFor(const std::string &kind) {
  if (kind == "bugzilla") return {"reporter", "s3cret", "Register", "", "ana@farmacia.example", ""};
  if (kind == "fogbugz") return {"reporter", "s3cret", "Register", "Crashes", "Ana Souza", ""};
  return {"reporter", "s3cret", "Register", "Crashes", "ana", ""};
}

// Records the status notifications instead of showing them.
class RecordingConnection : public THTTPConnectionBase {
 public:
  // Holds a reference to the caller's vector, which must outlive the connection.
  RecordingConnection(const ConnectionSettings &settings, std::vector<std::pair<int, int>> &seen)
      : THTTPConnectionBase(settings), seen_(seen) {}
  // Each notification is appended in order instead of being shown.
  void statusNotification(int kind, int value) override { seen_.emplace_back(kind, value); }

 private:
  std::vector<std::pair<int, int>> &seen_;
};

// result stays -1 until send() returns. last keeps the dialogue's final response so failures can
// print its body or error text.
struct DialogueRun {
  int result = -1;
  std::vector<std::pair<int, int>> notifications;
  THTTPResponse last;
};

DialogueRun runDialogue(const std::string &kind, const ConnectionSettings &settings, const QString &attachment,
                        TrackerOptions options) {
  TrackerInput input{kValues, std::move(options), attachment};
  std::unique_ptr<THTTPSendReport> report;
  if (kind == "mantis") report = std::make_unique<THTTPMantisSendReport>(settings, input);
  if (kind == "bugzilla") report = std::make_unique<THTTPBugzillaSendReport>(settings, input);
  if (kind == "fogbugz") report = std::make_unique<THTTPFogBugzSendReport>(settings, input);
  DialogueRun run;
  // The factory is installed before send(), so every connection the dialogue opens records into
  // run.notifications.
  report->setConnectionClass(
      [&run](const ConnectionSettings &s) { return std::make_unique<RecordingConnection>(s, run.notifications); });
  run.result = report->send();
  run.last = report->lastResponse();
  return run;
}

class TrackerDialogue : public testing::Test {
 protected:
  TrackerDialogue() {
    QFile file(folder_.filePath("BugReport.zip"));
    file.open(QIODevice::WriteOnly);
    // The package holds a line that looks like a multipart boundary plus 10000 bytes of 0x7f, so
    // only a byte-exact upload reproduces the SHA-256 checked later.
    package_ = QByteArray("PK\x03\x04 a package \r\n--not a boundary\r\n", 36) + QByteArray(10000, '\x7f');
    file.write(package_);
  }
  QString attachment() const { return folder_.filePath("BugReport.zip"); }
  // Hex SHA-256 of the package, compared with the hash the fixture records for each stored file.
  QString packageHash() const { return QCryptographicHash::hash(package_, QCryptographicHash::Sha256).toHex(); }

  DialogueRun run(const std::string &kind, const FixtureTracker &tracker, QString file = {}) {
    // A null QString means the package. Any other path is passed as given, even one that does not
    // exist.
    return runDialogue(kind, tracker.settings(), file.isNull() ? attachment() : file, optionsFor(kind));
  }

  QTemporaryDir folder_;
  QByteArray package_;
};

// Returns the last request to that page, or an empty object if none went there. Taking the last
// matters because FogBugz sends every step to default.asp and the entry's post comes last.
QJsonObject lastRequestTo(const QJsonArray &requests, const QString &page) {
  QJsonObject found;
  for (const QJsonValue &request : requests)
    if (request["page"].toString() == page) found = request.toObject();
  return found;
}

// A new entry: every step's request, the entry's title, its fields and the
// package, and the login's cookie on every request after the login.
TEST_F(TrackerDialogue, ANewEntryIsFiledWithItsTitleFieldsAndPackage) {
  struct Case {
    std::string kind;
    QStringList pages;
    QString entryPage;
    QStringList entryFields;  // in the order posted
  };
  // Each kind lists the pages requested, in order, and the fields of its entry post. FogBugz's
  // four steps all go to default.asp.
  const Case cases[] = {
      {"mantis",
       {"login.php", "login_select_proj_page.php", "set_project.php", "my_view_page.php", "view_all_set.php",
        "view_all_bug_page.php", "bug_report_advanced_page.php", "bug_report.php"},
       "bug_report.php",
       {"m_id=0", "project_id=1", "handler_id=5", "category=2", "reproducibility=10", "severity=50", "priority=30",
        "os=Linux", "summary=" + kTitle, "description=Access violation.",
        "steps_to_reproduce=", "additional_info=", "view_state=10", "report_stay=1"}},
      {"bugzilla",
       {"enter_bug.cgi", "buglist.cgi", "enter_bug.cgi", "post_bug.cgi", "attachment.cgi"},
       "post_bug.cgi",
       {"product=Register", "version=unspecified", "component=Core", "rep_platform=All", "op_sys=Linux", "priority=P3",
        "bug_severity=normal", "target_milestone=---", "bug_status=NEW", "assigned_to=ana@farmacia.example",
        "qa_contact=qa@farmacia.example", "estimated_time=0.0", "bug_file_loc=http://", "short_desc=" + kTitle,
        "comment=Access violation.", "form_name=enter_bug"}},
      {"fogbugz",
       {"default.asp", "default.asp", "default.asp", "default.asp"},
       "default.asp",
       {"pre=preSubmitBug", "command=new", "dtTimeStamp=2026-12-13T10:00:00Z", "ixBug=0", "sTitle=" + kTitle,
        "sEvent=Access violation.", "ixProject=1", "ixArea=2", "ixPersonAssignedTo=5", "ixCategory=1", "ixFixFor=1",
        "ixPriority=1", "hrsCurrEstNew="}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    FixtureTracker tracker(c.kind);
    const DialogueRun result = run(c.kind, tracker);
    EXPECT_EQ(result.result, trDone) << result.last.body.substr(0, 300);
    const QJsonArray requests = tracker.requests();
    EXPECT_EQ(pagesOf(requests), c.pages);
    // Every request after the login at index 0 must carry the login's cookie.
    for (int i = 1; i < requests.size(); ++i) EXPECT_TRUE(requests[i]["cookie"].toBool()) << i;
    for (const QJsonValue &request : requests) EXPECT_EQ(request["agent"].toString(), "CrashNote");
    EXPECT_EQ(fieldLines(lastRequestTo(requests, c.entryPage)), c.entryFields);
    const QJsonArray entries = tracker.entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0]["summary"].toString(), kTitle);
    const QJsonArray files = entries[0]["files"].toArray();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0]["filename"].toString(), "BugReport.zip");
    // The stored file's hash must equal the package's, proving the bytes arrived unaltered.
    EXPECT_EQ(files[0]["sha256"].toString(), packageHash());
  }
}

const char *updatePage(const std::string &kind) {
  // Any kind other than "mantis" or "bugzilla" falls through to the FogBugz page, and the title
  // field below works the same way.
  return kind == "mantis" ? "bug_update.php" : kind == "bugzilla" ? "process_bug.cgi" : "default.asp";
}

const char *titleField(const std::string &kind) {
  return kind == "mantis" ? "summary" : kind == "bugzilla" ? "short_desc" : "sTitle";
}

// The same error again: only the count in the title changes; Mantis's
// update posts every other field back as the page showed it.
TEST_F(TrackerDialogue, TheSameErrorAgainPostsTheEntryBackWithTheCountRaised) {
  // The stored entry has id 7 and count 1, so the dialogue must find it and raise the count rather
  // than file a new entry.
  FixtureTracker tracker("mantis", {}, storedEntry("mantis", "[v1.0.0.0 - 1]: EClass (ABCD)"));
  const DialogueRun result = run("mantis", tracker);
  ASSERT_EQ(result.result, trDone);
  const QJsonArray requests = tracker.requests();
  // mid(5) skips the five login and project steps, leaving the search, the entry's update page and
  // the update post.
  EXPECT_EQ(pagesOf(requests).mid(5), QStringList({"view_all_bug_page.php", "bug_update_page.php", "bug_update.php"}));
  // Request 6 is the GET of bug_update_page.php; its field name's "_" is percent-encoded as %5F.
  EXPECT_EQ(requests[6]["query"].toString().toStdString(), "bug%5Fid=7") << "names are encoded too";
  // Every stored field comes back in page order with only the summary raised, followed by an empty
  // bugnote_text. The description keeps its line break, quotes, "&" and "<" as decoded text.
  const QStringList expected = {"summary=[v1.0.0.0 - 2]: EClass (ABCD)",
                                "bug_id=7",
                                "update_mode=1",
                                "category=2",
                                "severity=60",
                                "reproducibility=30",
                                "reporter_id=5",
                                "view_state=50",
                                "handler_id=6",
                                "priority=40",
                                "resolution=10",
                                "description=Line one\nLine \"two\" & <three>",
                                "additional_information=Seen at 10:00",
                                "bugnote_text="};
  EXPECT_EQ(fieldLines(requests.last().toObject()), expected);
  EXPECT_EQ(tracker.entries().at(0)["summary"].toString(), "[v1.0.0.0 - 2]: EClass (ABCD)");
  EXPECT_EQ(tracker.entries().at(0)["description"].toString(), "Line one\nLine \"two\" & <three>");
}

TEST_F(TrackerDialogue, TheCountRisesUpTo9999AndAnOlderVersionsEntryIsFound) {
  struct Case {
    const char *stored;
    const char *raised;  // nullptr: nothing is posted
  };
  // 7 rises to 8, while 9999 is left as it is with nothing posted. The entry stored under version
  // 0.9 is still found and raised, so the search does not require the current version.
  const Case counts[] = {
      {"[v1.0.0.0 - 7]: EClass (ABCD)", "[v1.0.0.0 - 8]: EClass (ABCD)"},
      {"[v1.0.0.0 - 9999]: EClass (ABCD)", nullptr},
      {"[v0.9.0.0 - 3]: EClass (ABCD)", "[v0.9.0.0 - 4]: EClass (ABCD)"},
  };
  for (const std::string kind : {"mantis", "bugzilla", "fogbugz"}) {
    for (const Case &c : counts) {
      SCOPED_TRACE(kind + " " + c.stored);
      FixtureTracker tracker(kind, {}, storedEntry(kind, c.stored));
      const DialogueRun result = run(kind, tracker);
      EXPECT_EQ(result.result, trDone);
      const QJsonArray requests = tracker.requests();
      const QJsonObject last = requests.last().toObject();
      if (c.raised) {
        EXPECT_EQ(last["method"].toString(), "POST");
        EXPECT_EQ(last["page"].toString(), updatePage(kind));
        EXPECT_EQ(fieldValue(last, titleField(kind)), QString(c.raised));
        EXPECT_EQ(tracker.entries().at(0)["summary"].toString(), QString(c.raised));
      } else {
        // Nothing was posted, so the last request is the GET of the entry's page.
        EXPECT_EQ(last["method"].toString(), "GET") << "the entry's page is the last one asked for";
        EXPECT_EQ(tracker.entries().at(0)["summary"].toString(), QString(c.stored));
      }
      // No case may create a second entry.
      EXPECT_EQ(tracker.entries().size(), 1);
    }
  }
}

// Bugzilla and FogBugz post back what the page showed, bar the title.
TEST_F(TrackerDialogue, BugzillaAndFogBugzPostBackWhatThePageShowed) {
  struct Case {
    std::string kind;
    QStringList fixed;  // set by the dialogue itself
  };
  // These lines are set by the dialogue itself rather than copied from the page, so they are left
  // out of the comparison.
  const Case cases[] = {
      {"bugzilla", {"flag_type-6=X", "comment=", "knob=none", "form_name=process_bug", "id=12"}},
      {"fogbugz", {"pre=preSubmitBug", "command=edit", "ixBug=305", "sOriginalTitle=[v1.0.0.0 - 1]: EClass (ABCD)"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string stored = storedEntry(c.kind, "[v1.0.0.0 - 1]: EClass (ABCD)");
    FixtureTracker tracker(c.kind, {}, stored);
    ASSERT_EQ(run(c.kind, tracker).result, trDone);
    // The stored JSON is parsed again so each posted value can be looked up by field name.
    const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(stored)).array()[0].toObject();
    const QJsonObject update = tracker.requests().last().toObject();
    int compared = 0;
    for (const QString &line : fieldLines(update)) {
      // section splits at the first "=" only, so a value containing "=" stays whole.
      const QString name = line.section('=', 0, 0);
      const QString value = line.section('=', 1);
      if (name == titleField(c.kind)) {
        EXPECT_EQ(value, "[v1.0.0.0 - 2]: EClass (ABCD)");
      } else if (!c.fixed.contains(line)) {
        EXPECT_EQ(value, entry[name].toString()) << name.toStdString();
        ++compared;
      }
    }
    // At least 12 untouched stored fields must be posted back, so the loop cannot pass by
    // comparing almost nothing.
    EXPECT_GE(compared, 12) << "the entry's own fields are posted back";
  }
}

TEST_F(TrackerDialogue, AClosedEntryGivesResult1AndIsLeftAlone) {
  for (const std::string kind : {"mantis", "bugzilla", "fogbugz"}) {
    SCOPED_TRACE(kind);
    FixtureTracker tracker(kind, {}, storedEntry(kind, "[v1.0.0.0 - 4]: EClass (ABCD)", true));
    // A closed entry gives trClosed. The last request stays a GET and the summary keeps count 4.
    EXPECT_EQ(run(kind, tracker).result, trClosed);
    EXPECT_EQ(tracker.requests().last()["method"].toString(), "GET");
    EXPECT_EQ(tracker.entries().at(0)["summary"].toString(), "[v1.0.0.0 - 4]: EClass (ABCD)");
  }
}

TEST_F(TrackerDialogue, AFailedLoginGivesResult3) {
  for (const std::string kind : {"mantis", "bugzilla", "fogbugz"}) {
    SCOPED_TRACE(kind);
    FixtureTracker tracker(kind);
    TrackerOptions options = optionsFor(kind);
    options.password = "wrong";
    EXPECT_EQ(runDialogue(kind, tracker.settings(), attachment(), options).result, trLogin);
    // A refused login ends the dialogue after its first request.
    EXPECT_EQ(tracker.requests().size(), 1);
  }
  // Logged in, but the page after it lacks the project choice.
  FixtureTracker tracker("mantis", {"--no-login-marker"});
  EXPECT_EQ(run("mantis", tracker).result, trLogin);
  EXPECT_EQ(pagesOf(tracker.requests()), QStringList({"login.php", "login_select_proj_page.php"}));
}

TEST_F(TrackerDialogue, ARefreshHeaderAfterTheLoginIsFollowed) {
  // The login answer redirects by a Refresh header. The next page must be fetched by a GET with no
  // form fields.
  FixtureTracker tracker("mantis", {"--after-login", "refresh"});
  EXPECT_EQ(run("mantis", tracker).result, trDone);
  const QJsonArray requests = tracker.requests();
  EXPECT_EQ(requests[1]["page"].toString(), "login_select_proj_page.php");
  EXPECT_EQ(requests[1]["method"].toString(), "GET");
  EXPECT_TRUE(requests[1]["fields"].toArray().isEmpty());
}

// The bodies as sent: form fields encoded, the query of a GET, a package
// that is missing as an empty file part.
TEST_F(TrackerDialogue, RequestBodiesAreSentAsTheTrackersExpectThem) {
  FixtureTracker mantis("mantis");
  // gone.zip does not exist, yet the dialogue still completes and sends an empty file part.
  ASSERT_EQ(run("mantis", mantis, folder_.filePath("gone.zip")).result, trDone);
  // The login is URL-encoded, and "_" and "." in values are escaped as %5F and %2E.
  EXPECT_EQ(mantis.body(0), "return=login%5Fselect%5Fproj%5Fpage%2Ephp&username=reporter&password=s3cret");
  EXPECT_EQ(mantis.requests().at(0)["content_type"].toString(), "application/x-www-form-urlencoded");
  const QJsonObject report = mantis.requests().last().toObject();
  // The boundary is 27 dashes followed by 12 upper-case hex digits.
  const QRegularExpression boundary("^multipart/form-data; boundary=(-{27}[0-9A-F]{12})$");
  const auto match = boundary.match(report["content_type"].toString());
  ASSERT_TRUE(match.hasMatch()) << report["content_type"].toString().toStdString();
  const std::string b = match.captured(1).toStdString();
  const std::string body = mantis.body(mantis.requests().size() - 1);
  // The first part is m_id=0, the first field of the report post.
  EXPECT_TRUE(body.starts_with("--" + b + "\r\nContent-Disposition: form-data; name=\"m_id\";\r\n\r\n0\r\n--" + b));
  // The body ends with the empty file part (empty filename, empty content) and the closing
  // boundary.
  EXPECT_TRUE(body.ends_with("--" + b +
                             "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"\";\r\n"
                             "Content-Type: application/octet-stream\r\n\r\n\r\n--" +
                             b + "--\r\n"))
      << body.substr(body.size() > 300 ? body.size() - 300 : 0);

  FixtureTracker bugzilla("bugzilla");
  ASSERT_EQ(run("bugzilla", bugzilla).result, trDone);
  // The search query escapes "_", blanks and parentheses, so the content "EClass (ABCD)" becomes
  // EClass%20%28ABCD%29.
  EXPECT_EQ(bugzilla.requests().at(1)["query"].toString().toStdString(),
            "query%5Fformat=specific&order=relevance%20desc&bug%5Fstatus=%5F%5Fall%5F%5F&product=Register&"
            "content=EClass%20%28ABCD%29");
  const std::string attachmentBody = bugzilla.body(bugzilla.requests().size() - 1);
  // The package goes verbatim into the attachment's data part, boundary-like line included.
  EXPECT_NE(attachmentBody.find("\r\nContent-Disposition: form-data; name=\"data\"; filename=\"BugReport.zip\";\r\n"
                                "Content-Type: application/octet-stream\r\n\r\n" +
                                package_.toStdString() + "\r\n--"),
            std::string::npos);
}

// The send window's status: connecting and connected, one step per
// stage, the transfer's percentages, and the close.
TEST_F(TrackerDialogue, StatusNotificationsFollowTheDialogue) {
  FixtureTracker tracker("mantis");
  const DialogueRun result = run("mantis", tracker);
  ASSERT_EQ(result.result, trDone);
  std::vector<int> stages;
  // Transfer values must stay within 0–100. Request-done notifications are counted separately, and
  // every other kind must form exactly the stage sequence below.
  for (const auto &[kind, value] : result.notifications) {
    if (kind == tsTransfer) {
      EXPECT_GE(value, 0);
      EXPECT_LE(value, 100);
    } else if (kind != tsRequestDone) {
      stages.push_back(kind);
    }
  }
  EXPECT_EQ(stages, std::vector<int>(
                        {tsConnecting, tsConnected, tsLogin, tsChoosingProject, tsSearching, tsClosing, tsClosed}));
  // The third-from-last notification is request-done with value 0, and there are five such
  // notifications in all.
  EXPECT_EQ(result.notifications[result.notifications.size() - 3], std::make_pair(int(tsRequestDone), 0));
  EXPECT_EQ(std::count(result.notifications.begin(), result.notifications.end(), std::make_pair(int(tsRequestDone), 0)),
            5);
  // Four points of the bar position are pinned: 0 gives 25, 50 gives 63, 99 gives 99 and 100 gives
  // 100.
  for (const auto &[percent, bar] : {std::pair{0, 25}, {50, 63}, {99, 99}, {100, 100}})
    EXPECT_EQ(transferBarPosition(percent), bar) << percent;
}

TEST_F(TrackerDialogue, TheTrackersOwnBasicAuthenticationGoesWithEveryRequest) {
  // The server demands Basic credentials. They go in the address settings, and every request must
  // carry the same Authorization header.
  FixtureTracker tracker("bugzilla", {"--basic", "gate:k3y"});
  ConnectionSettings settings = tracker.settings();
  settings.address.user = "gate";
  settings.address.password = "k3y";
  EXPECT_EQ(runDialogue("bugzilla", settings, attachment(), optionsFor("bugzilla")).result, trDone);
  for (const QJsonValue &request : tracker.requests())
    EXPECT_EQ(request["authorization"].toString(), "Basic Z2F0ZTprM3k=");
  // Without the credentials the server answers 401, which the dialogue reports as a failed login.
  FixtureTracker refusing("bugzilla", {"--basic", "gate:k3y"});
  EXPECT_EQ(run("bugzilla", refusing).result, trLogin) << "a 401 is no login";
}

TEST_F(TrackerDialogue, ThroughAProxy) {
  FixtureTracker tracker("fogbugz");
  crashnote::test::Proxy proxy;
  ConnectionSettings settings = tracker.settings();
  settings.session.proxy.host = "127.0.0.1";
  // Only the proxy's host and port change. Every request must reach the tracker with a Via header
  // naming tinyproxy.
  settings.session.proxy.port = std::uint16_t(proxy.port());
  const DialogueRun result = runDialogue("fogbugz", settings, attachment(), optionsFor("fogbugz"));
  // tinyproxy closes the connection after each answer: a body is sent again
  // on a new one.
  EXPECT_EQ(result.result, trDone) << result.last.errorText;
  for (const QJsonValue &request : tracker.requests()) EXPECT_TRUE(request["via"].toString().contains("tinyproxy"));
  EXPECT_EQ(tracker.entries().size(), 1);
}

TEST_F(TrackerDialogue, OverHttpsTheCertificateIsVerified) {
  // The fourth argument turns on TLS, and settings() then carries the fixture's ca.pem.
  FixtureTracker tracker("mantis", {}, "[]", true);
  EXPECT_EQ(run("mantis", tracker).result, trDone);
  EXPECT_EQ(tracker.entries().size(), 1);
  ConnectionSettings untrusted = tracker.settings();
  // /dev/null gives no trusted certificate. The connection fails with a nonzero error code, the
  // result is trLogin and no entry is added.
  untrusted.session.caFile = "/dev/null";
  const DialogueRun refused = runDialogue("mantis", untrusted, attachment(), optionsFor("mantis"));
  EXPECT_EQ(refused.result, trLogin);
  EXPECT_NE(refused.last.errorCode, 0);
  EXPECT_EQ(tracker.entries().size(), 1);
}

// Hostile answers to the login: each ends the dialogue with result 3, in
// bounded time; an answer without a length is read to its end.
TEST_F(TrackerDialogue, HostileAnswersEndTheDialogueWithoutHarm) {
  // Each hostile answer to the login must end in trLogin within 30 seconds. The 2-second stall
  // timeout bounds answers that go silent.
  for (const char *kind : {"truncated", "nested", "flood", "loop", "silent", "endless"}) {
    SCOPED_TRACE(kind);
    FixtureTracker tracker("mantis", {"--hostile", kind});
    ConnectionSettings settings = tracker.settings();
    settings.session.stalledTimeoutSeconds = 2;
    const auto started = std::chrono::steady_clock::now();
    const DialogueRun result = runDialogue("mantis", settings, attachment(), optionsFor("mantis"));
    EXPECT_EQ(result.result, trLogin);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    if (std::string(kind) == "loop") {
      // The redirect loop is followed until the limit: the first request plus kMostRedirects more.
      EXPECT_EQ(tracker.requests().size(), 1 + THTTPConnectionBase::kMostRedirects);
    }
  }
  // Answers without a length are read to the end of the connection, so the whole dialogue still
  // succeeds.
  FixtureTracker tracker("mantis", {"--no-length"});
  EXPECT_EQ(run("mantis", tracker).result, trDone);
  EXPECT_EQ(tracker.entries().size(), 1);
}

}  // namespace
