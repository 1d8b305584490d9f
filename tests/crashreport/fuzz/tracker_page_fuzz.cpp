// Fuzz target: any bytes as the last page of a tracker dialogue, read by
// every form helper.
#include "src/crashreport/send/trackers/form_helpers.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace crashnote::send::trackers;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char *>(data), size);
  const PageForm form(page);
  FormFields fields;
  FormFiller filler(form, fields);
  filler.copyInputs({"m_id", "project_id"});
  filler.copyTextAreas({"description"});
  filler.copySelections({"severity", "status"});
  filler.chooseOption("project_id", "Register");
  const std::size_t before = fields.size();
  const bool raised = filler.raiseCount("summary");
  // A count at its limit adds nothing; otherwise at most the one title.
  if (fields.size() - before > (raised ? 1u : 0u)) std::abort();
  for (const auto &[name, value] : fields)
    if (name.empty()) std::abort();
  const std::string number = valueAfterMarker(page, "bug_update_page.php?bug_id=");
  if (number.find_first_of(" \"&'<>\\") != std::string::npos) std::abort();
  if (!number.empty() && !containsNoCase(page, "bug_update_page.php?bug_id=")) std::abort();
  (void)pageMatches("view_all_bug_page.php", page, {"view_all_bug_page.php", "[Reset Filter]", "relogin"});
  return 0;
}
