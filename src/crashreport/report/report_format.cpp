/*
 * Turns gathered facts into the final report text without touching the system. formatReport first
 * derives the exception facts: the program name, the module holding the exception address, and the
 * bug identifier. It then builds each part separately and stores it in BuiltReport: the general
 * and extra sections, the call stack, the modules and processes tables, the disassembly and the
 * CPU text. Those parts are then joined in that order into the whole text. Two bits of the report
 * flags decide whether the tables and the CPU parts carry content or only their caption.
 */
#include "src/crashreport/report/identifier/bug_identifier.h"
#include "src/crashreport/report/layout/line_break.h"
#include "src/crashreport/report/layout/report_grammar.h"
#include "src/crashreport/report/layout/text_table.h"
#include "src/crashreport/report/modules/module_map.h"
#include "src/crashreport/report/report_builder.h"
#include "src/crashreport/report/sections/general_report.h"
#include "src/crashreport/report/sections/value_formats.h"
#include "src/crashreport/report/tables/call_stack_table.h"
#include "src/crashreport/report/tables/modules_processes_tables.h"
#include "src/crashreport/report/texts/report_texts.h"

#include <QFileInfo>

namespace crashnote::report {

namespace {

constexpr std::uint8_t addTablesFlag = 0x10;
constexpr std::uint8_t addCpuFlag = 0x20;

ExceptionFacts exceptionFacts(const ReportInput &input, const ReportFacts &facts, const QString &program) {
  ExceptionFacts result;
  result.programName = QFileInfo(program).fileName();
  // Modules are matched by base and end; when none holds the address, the path, description and
  // version stay empty.
  if (const ModuleInfo *module = moduleHolding(facts.modules, input.exception.address)) {
    result.modulePath = module->path;
    result.moduleDescription = module->description;
    result.moduleVersion = module->version;
    // The program's own version and description come from the build, not from the file.
    if (module->path == program) {
      result.moduleDescription = input.application.description;
      result.moduleVersion = input.application.version;
    }
  }
  result.bugId = bugIdentifier(input.exception.className, facts.stack);
  return result;
}

QString disassemblyText(const ReportOptions &options, const ReportFacts &facts) {
  const QString headerLine = captionLine(reportText(options, slot::assemblerHeader));
  // The rule under the caption is as wide as the longer of the header and the longest disassembly
  // line, so a 20-character header over 48-character lines gives a 48-wide rule.
  return headerLine + crlf + rule(std::max(facts.disassemblyWidth, headerLine.size())) + crlf + facts.disassemblyLines;
}

}  // namespace

BuiltReport formatReport(const ReportInput &input, const ReportFacts &facts) {
  const ReportOptions &options = input.options;
  const ExceptionFacts exception = exceptionFacts(input, facts, input.application.programPath);

  BuiltReport report;
  report.bugId = exception.bugId;
  report.exceptionModulePath = exception.modulePath;
  report.programVersion = input.application.version;
  report.exceptionClass = exceptionClassName(input.exception);
  // The message gets only the module's file name, which is empty when no module holds the address.
  report.exceptionMessage = reportMessage(input.exception, QFileInfo(exception.modulePath).fileName());
  report.generalText =
      reportHeaderLine + crlf + crlf + formatGeneralSections(generalSections(input, facts.system, exception));
  for (const GeneralSection &section : extraSections(input))
    report.extraSectionsText += formatGeneralSection(section) + crlf;
  report.callStackTable = formatCallStackTable(options, facts.stack, facts.threads, input.exception.threadId);

  // With bit 0x10 clear, both tables shrink to their caption, though the modules were still used
  // for the exception facts above.
  const bool withTables = options.reportFlags & addTablesFlag;
  report.modulesTable = withTables ? formatModulesTable(options, facts.modules)
                                   : formatCaptionOnly(reportText(options, slot::modulesHeader));
  report.processesTable = withTables ? formatProcessesTable(options, facts.processes)
                                     : formatCaptionOnly(reportText(options, slot::processesHeader));

  const bool withCpu = options.reportFlags & addCpuFlag;
  if (withCpu) {
    report.disassemblyText = disassemblyText(options, facts);
    report.cpuText = formatCpuText(options, input.exceptionContext, input.exception.address, facts.memoryDump);
  } else {
    report.disassemblyText = formatCaptionOnly(reportText(options, slot::assemblerHeader));
    report.cpuText = formatCaptionOnly(reportText(options, slot::registers));
  }

  // The parts are joined in page order; only the CPU variant adds an extra line break between the
  // disassembly and the CPU text.
  report.text = report.generalText + crlf + report.extraSectionsText + report.callStackTable + report.modulesTable +
                report.processesTable + report.disassemblyText + (withCpu ? crlf : QString()) + report.cpuText;
  return report;
}

}  // namespace crashnote::report
