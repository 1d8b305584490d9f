/*
 * Files a crash report through a Bugzilla's web pages. It logs in and searches for the report's
 * text, then either updates the first entry the results link to, or creates a new entry and
 * attaches the report. Each request is begun with prepare and filled with fields, or with a
 * FormFiller over the last page. sendAndCheck then sends it and tests the answer against a page
 * check: the document name, a text the page must contain and a text it must not. The first step
 * that fails returns its tr code.
 */
#include "src/crashreport/send/trackers/bugzilla_send_report.h"

namespace crashnote::send::trackers {

namespace {

constexpr std::string_view kEntryLink = "show_bug.cgi?id=";

}  // namespace

int THTTPBugzillaSendReport::dialogue() {
  const TrackerOptions &options = input().options;
  notify(tsLogin);
  prepare("enter_bug.cgi", RequestMethod::PostForm);
  field("project", options.project);
  field("Bugzilla_login", options.user);
  field("Bugzilla_password", options.password);
  // The login counts as done when the answer is enter_bug.cgi and contains relogin.cgi.
  if (!sendAndCheck({{"enter_bug.cgi", "relogin.cgi", ""}})) return trLogin;

  notify(tsSearching);
  prepare("buglist.cgi", RequestMethod::Get);
  field("query_format", "specific");
  field("order", "relevance desc");
  field("bug_status", "__all__");
  field("product", options.project);
  field("content", searchText(input().values));
  if (!sendAndCheck({{"buglist.cgi", "href=\"query.cgi?", ""}})) return trSearch;

  // Any entry link in the result list means the report is already filed, so that entry is updated
  // instead.
  return pageLinks(kEntryLink) ? update() : create();
}

int THTTPBugzillaSendReport::create() {
  const TrackerOptions &options = input().options;
  notify(tsChoosingProject);
  prepare("enter_bug.cgi", RequestMethod::Get);
  field("product", options.project);
  // The product's entry page must carry the post_bug.cgi form, whose defaults are copied below.
  if (!sendAndCheck({{"enter_bug.cgi", "action=\"post_bug.cgi\"", ""}})) return trSelection;

  prepare("post_bug.cgi", RequestMethod::PostForm);
  // Fields are sent in the order they are set, following the entry form.
  FormFiller entry = form();
  entry.copyInputs({"product"});
  entry.copySelections(
      {"version", "component", "rep_platform", "op_sys", "priority", "bug_severity", "target_milestone"});
  entry.copyInputs({"bug_status"});
  entry.set("assigned_to", options.assignee);
  entry.copyInputs({"qa_contact", "cc", "estimated_time", "deadline", "bug_file_loc"});
  entry.set("short_desc", entryTitle(input().values));
  entry.set("comment", input().values.message);
  entry.copyInputs({"keywords", "dependson", "blocked"});
  entry.set("form_name", "enter_bug");
  if (!sendAndCheck({{"post_bug.cgi", "show_bug.cgi?id=", ""}})) return trInsert;

  // The new entry's number is read from the answer's id input. An empty number still goes on to
  // the attachment request.
  const std::string bugId = page().inputValue("id").value_or(std::string());
  prepare("attachment.cgi", RequestMethod::PostMultipart);
  field("bugid", bugId);
  field("action", "insert");
  field("description", "FILE");
  field("contenttypemethod", "list");
  field("contenttypeselection", "application/octet-stream");
  field("contenttypeentry", "");
  for (const char *flag : {"flag_type-1", "flag_type-2", "flag_type-3", "flag_type-4"}) field(flag, "X");
  field("comment", "");
  attachReport("data");
  return sendAndCheck({{"attachment.cgi", "attachment.cgi", ""}}) ? trDone : trInsert;
}

int THTTPBugzillaSendReport::update() {
  notify(tsModifying);
  // The number that follows the first entry link in the search results.
  const std::string number = numberAfter(kEntryLink);
  prepare("show_bug.cgi", RequestMethod::Get);
  field("id", number);
  if (!sendAndCheck({{"show_bug.cgi", "name=\"form_name\"", ""}})) return trModify;

  prepare("process_bug.cgi", RequestMethod::PostForm);
  FormFiller entry = form();
  // If the title's count has reached its highest, the update ends as done and nothing is sent.
  if (!entry.raiseCount("short_desc")) return trDone;
  // An entry that offers a reopen action is closed, so it is reported as trClosed instead of being
  // changed.
  if (pageContains("value=\"reopen\"")) return trClosed;
  // Apart from the raised title count, flag_type-6 and knob, every field is copied from the entry
  // as shown.
  entry.copyInputs({"delta_ts", "longdesclength", "id", "alias"});
  entry.copySelections(
      {"product", "component", "rep_platform", "op_sys", "version", "priority", "bug_severity", "target_milestone"});
  entry.copyInputs({"newcc", "cc", "qa_contact", "bug_file_loc", "status_whiteboard", "keywords"});
  entry.set("flag_type-6", "X");
  entry.copyInputs({"requestee_type-6", "dependson", "blocked"});
  entry.copyTextAreas({"comment"});
  entry.set("knob", "none");
  entry.copySelections({"resolution"});
  entry.copyInputs({"dup_id", "assigned_to", "form_name"});
  return sendAndCheck({{"process_bug.cgi", "show_bug.cgi?id=", ""}}) ? trDone : trModify;
}

}  // namespace crashnote::send::trackers
