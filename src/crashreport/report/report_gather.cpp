/*
 * Collects the facts for one report from the running process and the system, then hands them to
 * formatReport. The loaded modules come first because the address resolver built from them and the
 * process symbols serves both the call stack and the disassembly. The disassembly and memory dump
 * are gathered only when the report flags ask for the CPU part. The process list is gathered only
 * when they ask for the tables.
 */
#include "src/crashreport/report/disassembly/disassembler.h"
#include "src/crashreport/report/report_builder.h"
#include "src/crashreport/report/stack/address_resolver.h"
#include "src/crashreport/report/stack/call_stack_builder.h"
#include "src/crashreport/report/stack/memory_reader.h"
#include "src/crashreport/report/stack/process_symbols.h"
#include "src/crashreport/report/system/system_sources.h"
#include "src/crashreport/report/tables/proc_sources.h"

#include <QFileInfo>

namespace crashnote::report {

namespace {

constexpr std::uint8_t addTablesFlag = 0x10;
constexpr std::uint8_t addCpuFlag = 0x20;

std::optional<MemoryDump> readMemoryDump(const std::optional<CpuContext> &context, std::uint64_t exceptionAddress) {
  MemoryDump dump;
  // Both reads must succeed, the stack from the saved rsp and the code from the exception address,
  // or there is no dump at all; without a context there is none either.
  if (!context || !readMemory(context->rsp, dump.stack.data(), dump.stack.size()) ||
      !readMemory(exceptionAddress, dump.code.data(), dump.code.size()))
    return std::nullopt;
  return dump;
}

std::vector<ThreadSummary> threadSummaries(const ReportInput &input) {
  std::vector<ThreadSummary> summaries;
  // A thread priority of 0 counts as unset, and the thread's nice value is read in its place.
  for (const ThreadInput &thread : input.threads)
    summaries.push_back({thread.threadId, thread.className,
                         thread.priority ? thread.priority : threadNice(thread.threadId), thread.isMainThread,
                         thread.leak});
  return summaries;
}

}  // namespace

BuiltReport buildReport(const ReportInput &input) {
  // The input is copied so that the program path can be filled in; an empty one is replaced by the
  // target of /proc/self/exe.
  ReportInput completed = input;
  if (completed.application.programPath.isEmpty())
    completed.application.programPath = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  const QString &program = completed.application.programPath;

  ReportFacts facts;
  facts.modules = loadedModules(program, completed.application.version);
  const ProcessSymbols symbols;
  const AddressResolver resolver(symbols, facts.modules, completed.blockDebugData);
  facts.stack = buildCallStack(completed, resolver, symbols, facts.modules);
  facts.threads = threadSummaries(completed);
  if (completed.options.reportFlags & addCpuFlag) {
    const std::uint64_t address = completed.exception.address;
    const Disassembly disassembly = disassembleAround(address, symbols.symbolStart(address),
                                                      [&](std::uint64_t at) { return resolver.resolve(at); });
    facts.disassemblyLines = disassembly.lines;
    facts.disassemblyWidth = disassembly.width;
    facts.memoryDump = readMemoryDump(completed.exceptionContext, address);
  }
  facts.system = readSystemValues(program);
  if (completed.options.reportFlags & addTablesFlag) facts.processes = runningProcesses();
  return formatReport(completed, facts);
}

}  // namespace crashnote::report
