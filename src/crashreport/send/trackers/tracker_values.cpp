/*
 * Builds the values a dialogue files from the report's items, the search text and entry title made
 * from them, and the environment-expanded tracker options.
 */
#include "src/crashreport/send/trackers/tracker_values.h"

#include "src/crashreport/processing/environment.h"

namespace crashnote::send::trackers {

TrackerValues trackerValues(const ProcessingFacts &facts) {
  TrackerValues values{facts.reportItems.programVersion.toStdString(), facts.reportItems.exceptionClass.toStdString(),
                       facts.record.bugId.toStdString(), facts.reportItems.exceptionMessage.toStdString()};
  // An empty message becomes "."; a message already ending with "." stays as it is.
  if (!values.message.ends_with('.')) values.message += '.';
  return values;
}

std::string searchText(const TrackerValues &values) { return values.className + " (" + values.bugId + ")"; }

// Every new entry starts at count 1. For example, version "1.0" gives "[v1.0 - 1]: EClass (ABCD)",
// which raiseCount later makes "[v1.0 - 2]: ...".
std::string entryTitle(const TrackerValues &values) { return "[v" + values.version + " - 1]: " + searchText(values); }

TrackerOptions trackerOptions(const OptionValues &options) {
  // The order of these values must follow the struct's fields: user, password, project, category,
  // assignee, id.
  return {expandEnvironment(options.trackerUser),     expandEnvironment(options.trackerPassword),
          expandEnvironment(options.trackerProject),  expandEnvironment(options.trackerCategory),
          expandEnvironment(options.trackerAssignee), expandEnvironment(options.trackerId)};
}

}  // namespace crashnote::send::trackers
