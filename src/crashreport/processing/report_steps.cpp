/*
 * Default report and log steps. The context is turned into the report builder's input, and the
 * built text, bug identifier and items are stored back on it. All log work goes through one path,
 * derived from the program file, the log file option and the host name. Saving lets event
 * handlers, run on the raising thread, cancel it or ask for a retry after a failure. Debug
 * positions are looked up per module file through a cache that lives for one report input.
 */
#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/modules/module_record.h"
#include "src/crashreport/processing/environment.h"
#include "src/crashreport/processing/event_dispatch.h"
#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/processing/module_versions.h"
#include "src/crashreport/processing/processing_steps.h"
#include "src/crashreport/report/log/log_place.h"
#include "src/crashreport/report/log/report_log.h"
#include "src/crashreport/report/report_builder.h"
#include "src/crashreport/state/reporter_state.h"
#include "src/crashreport/threads/thread_registry.h"

#include <map>
#include <QDateTime>
#include <unistd.h>

namespace crashnote {

namespace {

// Message text slots used as labels in the log: 52 for the duplicate count, 54 for a note.
constexpr int kCountLabelSlot = 52;
constexpr int kNoteLabelSlot = 54;
// Bit of reportFlags passed to the log name as its per-computer setting.
constexpr std::uint8_t kLogPerComputer = 0x08;

QString q(const std::string &text) { return QString::fromStdString(text); }

// Debug data of the configuration blocks, looked up by module file.
class ModuleDebugData : public report::BlockDebugData {
 public:
  std::optional<DebugPosition> find(const QString &modulePath, std::uint64_t offset) const override {
    auto record = moduleRecordFor(modulePath);
    auto debugData = record ? record->debugData() : nullptr;
    return debugData ? debugData->find(offset) : std::nullopt;
  }

 private:
  // One report asks for the same few modules many times.
  std::shared_ptr<const ModuleRecord> moduleRecordFor(const QString &modulePath) const {
    // Null results are cached too, so a module whose record could not be loaded is tried only once
    // per cache.
    auto known = records_.find(modulePath);
    if (known != records_.end()) return known->second;
    auto program = programModuleRecord();
    // The program's own record is reused when its file name matches; any other module is loaded
    // from its path.
    std::shared_ptr<const ModuleRecord> record =
        program && q(program->fileName) == modulePath ? program : loadModuleRecord(modulePath.toStdString(), 0, false);
    records_.emplace(modulePath, record);
    return record;
  }

  // Mutable because find is const but fills the cache.
  mutable std::map<QString, std::shared_ptr<const ModuleRecord>> records_;
};

report::ThreadInput threadInput(std::uint64_t threadId, std::uint64_t mainThread) {
  report::ThreadInput t;
  t.threadId = threadId;
  t.isMainThread = threadId == mainThread;
  // A thread absent from the registry keeps an empty class name and creation stack.
  if (auto record = ThreadRegistry::instance().find(threadId)) {
    t.className = q(record->className);
    t.creationStack = record->creationStack;
  }
  return t;
}

report::ReportInput reportInput(const ProcessingContext &ctx) {
  Reporter &reporter = Reporter::instance();
  const CaughtException &e = ctx.exception;
  const OptionValues &o = ctx.options;
  report::ReportInput input;

  input.exception.className = q(e.className);
  if (e.message) input.exception.message = q(*e.message);
  if (e.accessedAddress) input.exception.accessViolation = report::AccessViolation{*e.accessedAddress, e.writeAccess};
  input.exception.address = e.address;
  input.exception.threadId = e.threadId;
  input.exception.time = QDateTime::currentDateTime();

  input.application.startTime = QDateTime::fromMSecsSinceEpoch(
      std::chrono::duration_cast<std::chrono::milliseconds>(reporter.startTime().time_since_epoch()).count());
  input.application.version = reportedProgramVersion();
  const auto &arguments = reporter.arguments();
  // Starts at 1, leaving out element 0, the program itself by the usual argv convention.
  for (std::size_t i = 1; i < arguments.size(); ++i) input.application.parameters << q(arguments[i]);
  // compilationDate counts days, with a fraction, from 1899-12-30 UTC: 1.5 becomes 1899-12-31
  // 12:00 UTC. Zero or less leaves the date out.
  if (auto program = reporter.programRecord(); program && program->compilationDate > 0)
    input.application.compilationDateUtc = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)
                                               .addMSecs(static_cast<qint64>(program->compilationDate * 86400000.0));

  input.options.generalSectionMask = o.generalSectionMask;
  input.options.reportFlags = o.reportFlags;
  input.options.stackFlags = o.stackFlags;
  for (const auto &text : o.messageTexts) input.options.messageTexts << q(text);

  const std::uint64_t mainThread = reporter.mainThreadId();
  // The raising thread comes first, with the exception's registers, raise stack and leak; each
  // stopped thread follows in the order of otherThreads.
  report::ThreadInput own = threadInput(e.threadId, mainThread);
  own.context = e.context;
  own.returnAddresses = e.raiseStack;
  own.leak = e.leak;
  input.threads.push_back(std::move(own));
  for (const StoppedThread &stopped : ctx.otherThreads) {
    report::ThreadInput other = threadInput(stopped.threadId, mainThread);
    other.context = stopped.registers;
    other.returnAddresses = stopped.stack;
    other.createdByProgram = stopped.programThread;
    input.threads.push_back(std::move(other));
  }
  input.exceptionContext = e.context;
  input.activeControls = ctx.screen.activeControls;
  input.display = ctx.screen.display;
  input.userEmail = q(ctx.decisions.userEmail);
  input.stepsToReproduce = q(ctx.decisions.stepsToReproduce);
  for (const auto &field : ctx.customData) input.customData << q(field);
  // A fresh cache for each input, so module records are looked up anew for every report.
  input.blockDebugData = std::make_shared<ModuleDebugData>();
  return input;
}

QString logPath(const ProcessingContext &ctx) {
  report::LogNameInput place;
  place.programPath =
      q(Reporter::instance().programRecord() ? Reporter::instance().programRecord()->fileName : std::string());
  place.logFileOption = q(expandEnvironment(ctx.options.logFileName));
  place.perComputer = (ctx.options.reportFlags & kLogPerComputer) != 0;
  // Zero-filled and written at most size-1 bytes, so the name stays terminated even when
  // truncated, and is empty if gethostname fails.
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  place.computerName = QString::fromLocal8Bit(host);
  return report::logFileName(place);
}

}  // namespace

void ReportSteps::buildReport(ProcessingContext &ctx) {
  report::BuiltReport built = report::buildReport(reportInput(ctx));
  ctx.record.reportText = built.text;
  ctx.record.bugId = built.bugId;
  ctx.reportItems = {built.programVersion, built.exceptionClass, built.exceptionMessage};
}

bool ReportSteps::isDuplicate(ProcessingContext &ctx) {
  // Uses record.bugId, so buildReport must have run first.
  return report::countIfDuplicate(logPath(ctx), ctx.record.bugId, q(ctx.options.messageTexts[kCountLabelSlot]));
}

// Rebuilds the whole report, so the custom data now on the context appears in the text.
void ReportSteps::addCustomSection(ProcessingContext &ctx) { buildReport(ctx); }

void ReportSteps::deleteLogOnVersionChange(ProcessingContext &ctx) {
  report::deleteLogOfOtherVersion(logPath(ctx), reportedProgramVersion());
}

QString ReportSteps::logFilePath(const ProcessingContext &ctx) { return logPath(ctx); }

bool ReportSteps::saveToLog(ProcessingContext &ctx) {
  bool execute = true;
  ctx.onRaisingThread([&] { dispatchAction(ctx.record, atSavingLogFile, execute); });
  // Whether saving was asked for, taken before any retry changes execute.
  const bool wanted = execute && !ctx.duplicate;
  for (;;) {
    // A duplicate is never written; no attempt is made either while a handler has cleared execute.
    if (execute && !ctx.duplicate) {
      try {
        if (!report::saveReport(logPath(ctx), ctx.record.reportText, ctx.options.logEntriesKept))
          throw EInOutError("Cannot write the log file.");
      } catch (...) {
        reportWarning(eeLogError, "Log", std::current_exception());
        // The failure has its warning here; the loop then offers the error event a retry.
        execute = false;
      }
    }
    if (execute) break;
    bool retry = false;
    // Reached when the write failed or a handler cleared execute; a handler that sets retry gets
    // another attempt with execute restored.
    ctx.onRaisingThread([&] { dispatchError(ctx.record, atSavedLogFile, retry); });
    if (!retry) break;
    execute = true;
  }
  bool saved = true;
  // The saved-file action runs after the loop in every case; its flag is not read back.
  ctx.onRaisingThread([&] { dispatchAction(ctx.record, atSavedLogFile, saved); });
  return wanted && execute;
}

void ReportSteps::updateLoggedReport(ProcessingContext &ctx) {
  // A failure here throws EInOutError, unlike saveToLog, which warns and returns false.
  if (!report::replaceReport(logPath(ctx), ctx.record.bugId, ctx.record.reportText))
    throw EInOutError("Cannot write the log file.");
}

void ReportSteps::noteInLog(ProcessingContext &ctx, const std::string &note) {
  // A log that cannot be written has had its warning when the report was saved.
  report::noteOnReport(logPath(ctx), ctx.record.bugId, q(ctx.options.messageTexts[kNoteLabelSlot]), q(note));
}

}  // namespace crashnote
