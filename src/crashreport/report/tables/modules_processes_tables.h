/*
 * Formatters that turn module and process lists into text tables, with captions and column titles
 * taken from message-text slots.
 */
#pragma once

#include "src/crashreport/report/input/report_input.h"
#include "src/crashreport/report/stack/module_info.h"
#include "src/crashreport/report/tables/process_info.h"

#include <QString>
#include <vector>

namespace crashnote::report {

QString formatModulesTable(const ReportOptions &options, const std::vector<ModuleInfo> &modules);
QString formatProcessesTable(const ReportOptions &options, const std::vector<ProcessInfo> &processes);

}  // namespace crashnote::report
