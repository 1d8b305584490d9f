/*
 * Files a crash report through a FogBugz's web pages along the same path. It logs on and searches,
 * closed cases included, then either edits the case the results link to or opens a new one with
 * the report attached. Requests are made with prepare, filled with fields or with a FormFiller
 * over the last page, and sent with sendAndCheck. A failed step returns its tr code.
 */
#include "src/crashreport/send/trackers/fogbugz_send_report.h"

namespace crashnote::send::trackers {

namespace {

// Links whose presence on the results page means a matching entry exists.
constexpr std::string_view kEditLink = "default.asp?pg=pgeditbug";
constexpr std::string_view kEventLink = "default.asp?pgx=EV&amp;ixBug=";
// numberAfter reads the entry number that follows this marker.
constexpr std::string_view kEntryNumber = "ixBug=";
constexpr const char *kSubmitPage = "default.asp?pre=preSubmitBug";

}  // namespace

int THTTPFogBugzSendReport::dialogue() {
  const TrackerOptions &options = input().options;
  notify(tsLogin);
  prepare("default.asp", RequestMethod::PostForm);
  field("pre", "preLogon");
  field("sPerson", options.user);
  field("sPassword", options.password);
  field("fRememberPassword", "0");
  // The ID field is sent only when one is configured.
  if (!options.id.empty()) field("ID", options.id);
  // A logged-on page carries the log-off text pre=preLogOff.
  if (!sendAndCheck({{"default.asp", "pre=preLogOff", ""}})) return trLogin;

  notify(tsSearching);
  prepare("default.asp", RequestMethod::Get);
  field("pre", "preSearch");
  field("pg", "pgList");
  field("pgBack", "pgSearch");
  field("search", "1");
  field("bAlsoSearchClosedBugs", "ON");
  field("searchFor", searchText(input().values));
  if (!sendAndCheck({{"default.asp", "searchFor=", ""}})) return trSearch;

  return pageLinks(kEditLink) || pageLinks(kEventLink) ? update() : create();
}

int THTTPFogBugzSendReport::create() {
  const TrackerOptions &options = input().options;
  notify(tsChoosingProject);
  prepare("default.asp", RequestMethod::Get);
  field("command", "new");
  field("pg", "pgEditBug");
  // With no text to find, any answer named default.asp passes.
  if (!sendAndCheck({{"default.asp", "", ""}})) return trInsert;

  prepare(kSubmitPage, RequestMethod::PostMultipart);
  FormFiller entry = form();
  entry.copyInputs({"command", "dtTimeStamp", "ixBug", "ixBugEventLatest", "ixPersonLastOwner", "ixDiscussTopic",
                    "ixScreenshot", "sOriginalTitle"});
  entry.set("sTitle", entryTitle(input().values));
  entry.set("sEvent", input().values.message);
  entry.chooseOption("ixProject", options.project);
  // The area is chosen by its shown text: the project name and the category joined by ": ".
  entry.chooseOption("ixArea", options.project + ": " + options.category);
  // An assignee is picked by its shown text. Without one, the page's own selection is kept.
  if (!options.assignee.empty())
    entry.chooseOption("ixPersonAssignedTo", options.assignee);
  else
    entry.copySelections({"ixPersonAssignedTo"});
  entry.copySelections({"ixCategory", "ixFixFor"});
  entry.set("ixPriority", "1");
  entry.copyInputs({"sDueDate", "sDueTime"});
  entry.set("hrsCurrEstNew", "");
  entry.copyInputs({"hrsElapsedNew"});
  // The report goes into the multipart post as File1, along with the fields.
  attachReport("File1");
  // Both creating and updating count as successful when the page contains command=resolve.
  return sendAndCheck({{"default.asp", "command=resolve", ""}}) ? trDone : trInsert;
}

int THTTPFogBugzSendReport::update() {
  notify(tsModifying);
  const std::string number = numberAfter(kEntryNumber);
  prepare("default.asp", RequestMethod::Get);
  field("pg", "pgEditBug");
  field("command", "edit");
  field("ixBug", number);
  // The edit page must carry the name of its OK button.
  if (!sendAndCheck({{"default.asp", "name=\"OK\"", ""}})) return trModify;

  prepare(kSubmitPage, RequestMethod::PostMultipart);
  FormFiller entry = form();
  // If the title's count is at its highest, the update stops as done and nothing is sent.
  if (!entry.raiseCount("sTitle")) return trDone;
  // A release-notes link marks a closed case, which is reported as trClosed instead of being
  // edited.
  if (pageContains("default.asp?pg=pgEditReleaseNotes")) return trClosed;
  entry.copyInputs({"command", "dtTimeStamp", "ixBug", "ixBugEventLatest", "ixPersonLastOwner", "ixDiscussTopic",
                    "ixScreenshot", "sOriginalTitle", "sEvent"});
  entry.copySelections({"ixProject", "ixArea", "ixPersonAssignedTo", "ixCategory", "ixFixFor", "ixPriority"});
  entry.copyInputs({"sDueDate", "sDueTime", "hrsCurrEstNew", "hrsElapsedNew"});
  return sendAndCheck({{"default.asp", "command=resolve", ""}}) ? trDone : trModify;
}

}  // namespace crashnote::send::trackers
