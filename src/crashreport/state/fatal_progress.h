#pragma once

// What the watchdog of a fatal signal sees of the processing: a mark that
// moves while the processing gets on (or a dialog waits for its user), and
// the report once it is built, until it is safely in the log.

#include <cstdint>
#include <string>

namespace crashnote {

void noteProgress();
std::uint64_t progressMark();

// The report text as the watchdog writes it when the processing stalls
// before the log holds it.
void setReadyReport(const std::string &text);
void markReportLogged();
// Null once logged, or before the report is built. Read in a signal
// handler: nothing is copied.
const std::string *readyReport();

}  // namespace crashnote
