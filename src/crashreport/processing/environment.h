#pragma once

// Environment variables in text options and the variables set for each
// report. The reporter keeps the report's variables in a table of its own,
// whole, and expands its option texts from it; the process environment gets
// what a child process can start with.

#include "src/crashreport/config/option_values.h"

#include <string>
#include <vector>

namespace crashnote {

// Replaces each %NAME% by the value of the report variable NAME, else of the
// environment variable NAME (empty when unset). A lone '%' stays as it is.
std::string expandEnvironment(const std::string &text);

struct ReportEnvironment {
  std::string mainModuleName, mainModuleDesc, mainModuleVer;
  std::string exceptModuleName, exceptModuleDesc, exceptModuleVer;
  std::string exceptMsg;
  std::string bugReport;
};

// Longest value exported to the process environment; Linux refuses to start
// any process once one of its strings passes 128 KiB.
constexpr std::size_t kExportedValueLimit = 64 * 1024;
// Ends a value cut to that limit.
constexpr const char *kCutMarker = "\r\n[...cut: the whole text is in the log file]";

// At start-up, before other threads run: adds the report variables to the
// environment (empty), so that later reports only replace their values and
// never move the environment that other threads may be reading.
void reserveReportEnvironment();

void setReportEnvironment(const ReportEnvironment &values);

// The value as exported: whole when it fits, else cut with the marker.
std::string exportedValue(const std::string &value);

// The process environment for the processes the reporter starts: without
// the strings a new process cannot be started with, without the report
// ("_BugReport") and without the passwords of the options, whether held by
// value or named by a variable reference. Null-terminated.
std::vector<char *> startableEnvironment(const OptionValues &options);

}  // namespace crashnote
