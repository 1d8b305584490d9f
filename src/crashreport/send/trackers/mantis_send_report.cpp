/*
 * Runs the Mantis dialogue: a login, the project choice and a search for the error's text, each
 * checked on the page it brings, then either a new entry with the report attached or a raised
 * count on the entry the search found. Each step prepares a request, fills its fields from fixed
 * values or from the last page's form, and sends it. A failed check ends the dialogue with that
 * step's result code. The search page must still be the last response when update() reads the
 * entry's number from it.
 */
#include "src/crashreport/send/trackers/mantis_send_report.h"

namespace crashnote::send::trackers {

namespace {

// The search page shows this link for each matching entry. Its presence chooses update(), and the
// text after it is the entry's number.
constexpr std::string_view kEntryLink = "bug_update_page.php?bug_id=";

}  // namespace

int THTTPMantisSendReport::dialogue() {
  const TrackerOptions &options = input().options;
  notify(tsLogin);
  prepare("login.php", RequestMethod::PostForm);
  field("return", "login_select_proj_page.php");
  field("username", options.user);
  field("password", options.password);
  if (!sendAndCheck({{"login_select_proj_page.php", "name=\"project_id\"", ""}})) return trLogin;

  notify(tsChoosingProject);
  prepare("set_project.php", RequestMethod::PostForm);
  // The option whose shown text is the project name is chosen. The page check then looks for that
  // name closing an option, after either ">" or a blank.
  form().chooseOption("project_id", options.project);
  if (!sendAndCheck({{"my_view_page.php", ">" + options.project + "</option>", ""},
                     {"my_view_page.php", " " + options.project + "</option>", ""}}))
    return trSelection;

  notify(tsSearching);
  prepare("view_all_set.php?f=3", RequestMethod::PostForm);
  field("type", "1");
  field("page_number", "1");
  field("view_type", "simple");
  field("search", searchText(input().values));
  if (!sendAndCheck({{"view_all_bug_page.php", "name=\"reset_query_button\"", ""},
                     {"view_all_bug_page.php", "[Reset Filter]", ""}}))
    return trSearch;

  return pageLinks(kEntryLink) ? update() : create();
}

int THTTPMantisSendReport::create() {
  const TrackerOptions &options = input().options;
  prepare("bug_report_advanced_page.php", RequestMethod::Get);
  // The page must hold the file input, because the next request attaches the report to that input.
  if (!sendAndCheck({{"bug_report_advanced_page.php", "name=\"file\" type=\"file\"", ""}})) return trInsert;

  prepare("bug_report.php", RequestMethod::PostMultipart);
  // This comes after prepare(), which clears the fields, and still reads the advanced page,
  // because the page is parsed from the last response.
  FormFiller entry = form();
  entry.copyInputs({"m_id", "project_id"});
  entry.chooseOption("handler_id", options.assignee);
  entry.chooseOption("category", options.category);
  entry.set("reproducibility", "10");
  entry.copySelections({"severity", "priority"});
  entry.copyInputs({"platform", "os", "os_build", "build"});
  entry.set("summary", entryTitle(input().values));
  entry.set("description", input().values.message);
  entry.set("steps_to_reproduce", "");
  entry.set("additional_info", "");
  entry.set("view_state", "10");
  entry.copyInputs({"report_stay"});
  attachReport("file");
  return sendAndCheck({{"bug_report.php", "href=\"view.php?id=", ""}}) ? trDone : trInsert;
}

int THTTPMantisSendReport::update() {
  notify(tsModifying);
  // This is read before prepare() and send(), while the search page is still the response.
  const std::string number = numberAfter(kEntryLink);
  prepare("bug_update_page.php", RequestMethod::Get);
  field("bug_id", number);
  if (!sendAndCheck({{"bug_update_page.php", "name=\"severity\"", ""}})) return trModify;

  prepare("bug_update.php", RequestMethod::PostForm);
  FormFiller entry = form();
  // At a count of 9999 or more nothing is sent, and the dialogue ends as done.
  if (!entry.raiseCount("summary")) return trDone;
  const std::optional<std::string> status = page().selectedOption("status");
  // A status of 80 or 90 ends as trClosed without posting the update.
  if (status == "80" || status == "90") return trClosed;
  entry.set("bug_id", number);
  entry.copyInputs({"update_mode"});
  entry.copySelections(
      {"category", "severity", "reproducibility", "reporter_id", "view_state", "handler_id", "priority", "resolution"});
  entry.copyTextAreas({"description", "additional_information", "bugnote_text"});
  return sendAndCheck({{"bug_update.php", "href=\"view.php?id=", ""}}) ? trDone : trModify;
}

}  // namespace crashnote::send::trackers
