#pragma once

// What a tracker dialogue files: the values taken from the report, the text
// it searches for and the title of a new entry, and the tracker options.

#include "src/crashreport/processing/processing_context.h"

#include <string>

namespace crashnote::send::trackers {

struct TrackerValues {
  std::string version;    // of the program, item 1.3
  std::string className;  // item 2.5
  std::string bugId;      // item 2.7
  std::string message;    // item 2.6, ending with "."
};

TrackerValues trackerValues(const ProcessingFacts &facts);

// "EClass (ABCD)": how an entry of the same error is found.
std::string searchText(const TrackerValues &values);
// "[v1.0.0.0 - 1]: EClass (ABCD)": the count after " - " is raised on every
// later report of the same error.
std::string entryTitle(const TrackerValues &values);

// The tracker options, environment-expanded.
struct TrackerOptions {
  std::string user;
  std::string password;
  std::string project;
  std::string category;
  std::string assignee;
  std::string id;  // FogBugz's extra logon value
};

TrackerOptions trackerOptions(const OptionValues &options);

}  // namespace crashnote::send::trackers
