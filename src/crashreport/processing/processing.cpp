#include "src/crashreport/processing/processing.h"

#include "src/crashreport/config/message_texts.h"
#include "src/crashreport/config/option_secrets.h"
#include "src/crashreport/modules/module_record.h"
#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/processing/crash_rate.h"
#include "src/crashreport/processing/environment.h"
#include "src/crashreport/processing/event_dispatch.h"
#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/processing/module_versions.h"
#include "src/crashreport/processing/processing_steps.h"
#include "src/crashreport/processing/step_channel.h"
#include "src/crashreport/processing/termination.h"
#include "src/crashreport/report/report_libraries.h"
#include "src/crashreport/state/error_output.h"
#include "src/crashreport/state/fatal_progress.h"
#include "src/crashreport/state/fault_recovery.h"
#include "src/crashreport/state/interception_state.h"
#include "src/crashreport/state/reporter_state.h"
#include "src/crashreport/state/signal_exception.h"
#include "src/crashreport/threads/reporter_threads.h"
#include "src/crashreport/threads/thread_registry.h"
#include "src/crashreport/threads/thread_suspender.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace crashnote {

namespace {

constexpr const char *kSafeCallPrefix = "[SafeCall Exception]: ";

// One exception at a time in the process. A fatal signal waits for it only
// so long: its holder may be the thread that failed, or wait for it.
std::mutex processLock;
constexpr int kFatalLockTries = 500;
constexpr std::chrono::milliseconds kFatalLockPause{10};
thread_local bool tlsProcessing = false;
std::atomic<std::uint32_t> exceptionCount{0};
std::atomic<const void *> lastProcessed{nullptr};
CrashRate crashRate;  // guarded by processLock
std::atomic<int> backgroundSendings{0};

struct FilterDecision {
  std::uint8_t dialogKind = 0;
  std::uint8_t handler = TCrashNoteExceptionFilter::ReporterHandler;
  std::uint8_t action = TCrashNoteExceptionFilter::NoAction;
};

FilterDecision applyFilters(ProcessingContext &ctx) {
  const OptionValues &o = ctx.options;
  FilterDecision d;
  d.dialogKind = o.dialogKind;
  if (!o.filtersOn || ctx.exception.origin == ExceptionOrigin::WebHandler) return d;
  for (const auto &f : o.filters) {
    if (!f.active || (f.kind == TCrashNoteExceptionFilter::HandledOnly && !ctx.exception.handled) ||
        (f.kind == TCrashNoteExceptionFilter::UnhandledOnly && ctx.exception.handled) ||
        !ctx.exception.descendsFrom(f.exceptionClass))
      continue;
    // Filter dialogs: 0 none, 1 as the options say, 2 message box, 3 classic, 4 detailed.
    d.dialogKind = f.dialog == TCrashNoteExceptionFilter::OptionsDialog ? o.dialogKind
                   : f.dialog == TCrashNoteExceptionFilter::NoDialog    ? 0
                                                                        : static_cast<std::uint8_t>(f.dialog - 1);
    d.handler = f.handler;
    d.action = f.action;
    if (!f.message.empty()) ctx.customMessage = expandEnvironment(f.message);
    break;
  }
  return d;
}

// Options of the module where it happened when that module has debug data,
// else those of this module.
void chooseOptions(ProcessingContext &ctx) {
  Reporter &reporter = Reporter::instance();
  auto program = reporter.programRecord();
  auto where = moduleRecordAt(ctx.exception.address);
  ctx.module = program;
  ctx.options = reporter.moduleOptions().values();
  bool useProgram = (ctx.options.threadFlags & flags::threadUseProgramOptions) && program && program->debugData();
  if (where && where != program && where->hasBlock && where->debugData() && !useProgram) {
    ctx.module = where;
    ctx.options = where->options;
    if (auto published = TCrashNoteModuleOptionsEx::readPublished(where->loadAddress)) {
      takeSecretsFrom(*published, where->options);
      ctx.options = std::move(*published);
    }
  }
}

// A sending on a thread of its own (send flags bit 7): it holds the
// processing lock while it runs, so that a further exception waits for it,
// and then applies the crash-rate rule of its exception.
class BackgroundSending {
 public:
  BackgroundSending(const ProcessingContext &ctx, bool countsTowardCrashRate)
      : exception_(ctx.exception), ctx_(exception_, ctx), countsTowardCrashRate_(countsTowardCrashRate) {}

  static void *run(void *raw) {
    std::unique_ptr<BackgroundSending> self(static_cast<BackgroundSending *>(raw));
    InsideReporter inside;
    std::unique_lock lock(processLock);
    struct Done {
      ~Done() { backgroundSendings.fetch_sub(1); }
    } done;
    const OptionValues &o = self->ctx_.options;
    ProcessingSteps services = processingSteps();
    try {
      services.sending->send(self->ctx_);
    } catch (...) {
      reportInternalFailure(19, self->exception_.className, std::current_exception());
    }
    services.sending->freeScreenshot(self->ctx_);
    if (self->countsTowardCrashRate_ && crashRate.exceeded(o.crashRateCount, o.crashRateMinutes))
      carryOutTermination(static_cast<TerminationKind>(o.crashRateOperation), [](const std::string &) {});
    return nullptr;
  }

 private:
  CaughtException exception_;  // the raising thread goes on with its own
  ProcessingContext ctx_;
  bool countsTowardCrashRate_;
};

void sendInBackground(const ProcessingContext &ctx, bool countsTowardCrashRate) {
  auto sending = std::make_unique<BackgroundSending>(ctx, countsTowardCrashRate);
  // The reporter's own exit handler waits too, but it was registered at
  // start-up and so runs after the destructors of everything made since
  // (the steps the sending reads among them); this one runs before them.
  std::atexit(finishBackgroundSending);
  backgroundSendings.fetch_add(1);
  pthread_t thread;
  if (startReporterThread(thread, &BackgroundSending::run, sending.get())) {
    sending.release();
    ::pthread_detach(thread);
  } else {
    backgroundSendings.fetch_sub(1);
  }
}

// Runs the steps; without a channel (a fatal signal, whose raising thread
// is stopped for good) the event handlers run on the worker itself.
class Worker {
 public:
  Worker(CaughtException &exception, const ScreenState &screen, StepChannel *channel)
      : ctx_(exception), channel_(channel) {
    ctx_.screen = screen;
    ctx_.runOnRaisingThread = [this](const std::function<void()> &step) { onRaisingThread(step); };
  }

  ProcessResult run() {
    InsideReporter inside;
    // Never let the reporter's own failure, exception or fault, reach the program.
    const auto fault = runRecoverable([this] {
      try {
        result_ = steps();
      } catch (...) {
        reportInternalFailure(step_, ctx_.exception.className, std::current_exception());
        result_ = ProcessResult::Handled;
      }
    });
    if (fault) {
      reportInternalFailure(step_, ctx_.exception.className,
                            thrownExceptionForSignal(fault->info, fault->address, fault->write));
      result_ = ProcessResult::Handled;
    }
    suspender_.resumeAll();
    lastProcessed.store(ctx_.exception.identity());
    if (termination_ != TerminationKind::None)
      carryOutTermination(termination_, [this](const std::string &failure) { noteInLog(failure); });
    return result_;
  }

  ProcessResult result() const { return result_; }

 private:
  void onRaisingThread(const std::function<void()> &step) {
    if (channel_)
      channel_->runOnRaisingThread(step);
    else
      step();
  }

  void enterStep(int step) {
    step_ = step;
    noteProgress();
  }

  void action(TCrashNoteActionType type, bool &execute) {
    onRaisingThread([&] { dispatchAction(ctx_.record, type, execute); });
  }

  ProcessResult steps() {
    ProcessingSteps services = processingSteps();
    CaughtException &e = ctx_.exception;

    enterStep(1);
    auto now = std::chrono::system_clock::now();
    ctx_.customMessage.clear();
    threads_ = ThreadRegistry::instance().snapshot();

    enterStep(2);
    chooseOptions(ctx_);
    const OptionValues &o = ctx_.options;
    ctx_.record.exception = &e;
    ctx_.record.exceptionAddress = e.address;
    ctx_.record.threadId = e.threadId;
    ctx_.record.options = &ctx_.options;
    ctx_.guiThreadBlocked = e.origin == ExceptionOrigin::FatalSignal && services.host->hasGui() &&
                            e.threadId == Reporter::instance().mainThreadId();

    enterStep(3);
    FilterDecision filter = applyFilters(ctx_);
    ctx_.dialogKind = filter.dialogKind;

    enterStep(4);
    if (filter.handler == TCrashNoteExceptionFilter::StandardHandler) return ProcessResult::RunStandardHandling;
    if (filter.handler == TCrashNoteExceptionFilter::NoHandler) return ProcessResult::Handled;

    // Steps 5 and 7 (call stack with bug identifier, module and process
    // lists) are done by the report builder in step 8, from the calls
    // recorded at the raise and the registers read here.
    enterStep(6);
    readOtherThreads();

    enterStep(8);
    services.report->buildReport(ctx_);
    // The log's name may use the variables, and the duplicate search opens the log.
    setEnvironment();
    ctx_.duplicate = (o.reportFlags & flags::reportNoDuplicates) && services.report->isDuplicate(ctx_);

    enterStep(9);
    if (ctx_.dialogKind != 0 && !ctx_.guiThreadBlocked) services.host->bringMainWindowToFront();

    enterStep(10);
    bool handled = true;
    onRaisingThread([&] { dispatchExceptionNotify(ctx_.record, e.handled, handled); });
    services.sending->captureScreen(ctx_);
    if (handled) {
      enterStep(11);
      // A leak summary comes when the program ends normally: no failure of
      // it, so it must not turn that end into a termination or a restart.
      const bool countsTowardCrashRate = o.crashRateOperation != 0 && !e.leak;
      if (countsTowardCrashRate) crashRate.record(now, o.crashRateCount);

      enterStep(12);
      StringList custom;
      onRaisingThread([&] { dispatchCustomData(ctx_.record, custom); });
      if (!custom.empty() && (o.generalSectionMask & flags::generalCustomSection)) {
        ctx_.customData = custom;
        services.report->addCustomSection(ctx_);
        setEnvironment();
      }

      enterStep(13);
      exceptionCount.fetch_add(1);
      if (e.origin == ExceptionOrigin::FatalSignal) setReadyReport(ctx_.record.reportText.toStdString());

      // Steps 17 and 18 come before any window: a dialog that cannot be
      // shown, or a user who ends the program at it, must lose nothing.
      enterStep(17);
      if (o.reportFlags & flags::reportDeleteLogOnNewVersion) services.report->deleteLogOnVersionChange(ctx_);
      enterStep(18);
      const QString loggedText = logReport(services);

      enterStep(14);
      showDialog(services);

      enterStep(15);
      if (ctx_.decisions.detailedDialogShown && (o.reportFlags & flags::reportAskSteps) && services.host->hasGui() &&
          !ctx_.duplicate && (ctx_.decisions.send || o.saveToLog))
        services.dialogs->requestStepsToReproduce(ctx_);
      // What the user added in the dialogs goes into the logged entry.
      if (!loggedText.isNull() && loggedText != ctx_.record.reportText) updateLoggedReport(services);

      bool sendingDue =
          (o.emailMode != 0 || o.webMode != 0) && !ctx_.duplicate && (ctx_.dialogKind == 0 || ctx_.decisions.send);
      enterStep(16);
      if (sendingDue && (o.sendFlags & flags::sendScreenshot) && ctx_.decisions.screenshot)
        services.sending->writeScreenshot(ctx_);
      if (ctx_.decisions.copyToClipboard) services.dialogs->copyToClipboard(ctx_, ctx_.record.reportText);

      enterStep(19);
      if (sendingDue && (o.sendFlags & flags::sendInBackground) && channel_) {
        // The rest of this step waits for the sending, on its thread.
        sendInBackground(ctx_, countsTowardCrashRate);
      } else {
        if (sendingDue) services.sending->send(ctx_);
        if (countsTowardCrashRate && crashRate.exceeded(o.crashRateCount, o.crashRateMinutes))
          request(static_cast<TerminationKind>(o.crashRateOperation));
      }
    }
    services.sending->freeScreenshot(ctx_);

    enterStep(20);
    suspender_.resumeAll();
    if (filter.action != TCrashNoteExceptionFilter::NoAction) request(static_cast<TerminationKind>(filter.action));
    if (!handled) return ProcessResult::RunStandardHandling;
    return (o.threadFlags & flags::threadStandardHandlingAfter) ? ProcessResult::RunStandardHandling
                                                                : ProcessResult::Handled;
  }

  // Saves the report (as the options say) and tells standard error where it
  // went; returns the text saved, null when none was.
  QString logReport(ProcessingSteps &services) {
    const OptionValues &o = ctx_.options;
    QString where = QStringLiteral("not saved");
    QString saved;
    if (o.saveToLog && services.report->saveToLog(ctx_)) {
      where = services.report->logFilePath(ctx_);
      saved = ctx_.record.reportText;
      ctx_.reportSaved = true;
    } else if (o.saveToLog && ctx_.duplicate) {
      where = services.report->logFilePath(ctx_);
    }
    markReportLogged();
    writeErrorLine("[REPORT] - Class: " + ctx_.exception.className + " - Bug: " + ctx_.record.bugId.toStdString() +
                   (ctx_.duplicate ? " (repeated)" : "") + " - Log: " + where.toStdString() + " - Message: \"" +
                   ctx_.exception.message.value_or("") + "\"");
    return saved;
  }

  void updateLoggedReport(ProcessingSteps &services) {
    try {
      services.report->updateLoggedReport(ctx_);
    } catch (...) {
      reportWarning(eeLogError, "Log", std::current_exception());
    }
  }

  // The report in the log tells that the restart it asked for did not happen.
  void noteInLog(const std::string &failure) {
    if (!ctx_.options.saveToLog || ctx_.record.bugId.isEmpty()) return;
    try {
      processingSteps().report->noteInLog(ctx_, failure);
    } catch (...) {
      reportWarning(eeLogError, "Log", std::current_exception());
    }
  }

  void request(TerminationKind kind) {
    if (termination_ == TerminationKind::None) termination_ = kind;
  }

  void showDialog(ProcessingSteps &services) {
    const OptionValues &o = ctx_.options;
    if (ctx_.dialogKind == 0) return;
    bool execute = true;
    action(atShowingExceptionInfo, execute);
    if (!execute) return;
    ctx_.decisions.send = o.emailMode != 0 || o.webMode != 0;
    ctx_.decisions.screenshot = (o.sendFlags & flags::sendScreenshot) != 0;
    for (;;) {
      ctx_.decisions.terminate = false;
      try {
        services.dialogs->showDialog(ctx_, ctx_.dialogKind);
      } catch (...) {
        reportWarningText(eeShowError, "Cannot show the DialogBox window.");
        services.dialogs->DialogSteps::showDialog(ctx_, 1);
      }
      if (!ctx_.decisions.terminate) break;
      // A handler may withdraw the user's request; the dialog then comes back.
      bool terminate = true;
      action(atTerminating, terminate);
      if (terminate) {
        request(o.terminateChoice == 2 ? TerminationKind::Restart : TerminationKind::Terminate);
        break;
      }
    }
    bool shown = true;
    action(atShowedExceptionInfo, shown);
  }

  void readOtherThreads() {
    report::openReportLibraries();
    const OptionValues &o = ctx_.options;
    std::uint64_t self = currentThreadId();
    std::uint64_t mainThread = Reporter::instance().mainThreadId();
    std::set<std::uint64_t> known;
    for (const auto &t : threads_) known.insert(t.threadId);

    auto consider = [&](std::uint64_t id, bool programThread) {
      if (id == self || id == ctx_.exception.threadId) return;
      bool suspend = programThread ? (o.threadFlags & flags::threadSuspendOthers) &&
                                         !(id == mainThread && (o.threadFlags & flags::threadNeverSuspendMain))
                                   : (o.threadFlags & flags::threadSuspendSystemThreads) != 0;
      bool read = programThread ? (o.stackFlags & flags::stackOtherThreads) != 0
                                : (o.stackFlags & flags::stackOtherSystemThreads) != 0;
      if (!suspend && !read) return;
      auto stopped = suspender_.suspend(id);
      if (stopped && read) {
        stopped->programThread = programThread;
        ctx_.otherThreads.push_back(std::move(*stopped));
      }
      if (!suspend) suspender_.resume(id);
    };
    for (const auto &t : threads_)
      if (!t.reporterOwn) consider(t.threadId, true);
    for (std::uint64_t id : processThreadIds())
      if (!known.count(id)) consider(id, false);
  }

  void setEnvironment() {
    ReportEnvironment env;
    env.mainModuleName = programFileName();
    env.mainModuleVer = reportedProgramVersion().toStdString();
    std::string exceptModule = ctx_.module ? ctx_.module->fileName : programPath();
    if (auto where = moduleRecordAt(ctx_.exception.address)) exceptModule = where->fileName;
    env.exceptModuleName = fileNameOf(exceptModule);
    env.exceptModuleVer = reportedModuleVersion(QString::fromStdString(exceptModule)).toStdString();
    env.exceptMsg = ctx_.exception.message.value_or("");
    env.bugReport = ctx_.record.reportText.toStdString();
    setReportEnvironment(env);
  }

  ProcessingContext ctx_;
  StepChannel *channel_;
  ThreadSuspender suspender_;
  std::vector<ThreadRecord> threads_;
  TerminationKind termination_ = TerminationKind::None;
  ProcessResult result_ = ProcessResult::Handled;
  int step_ = 0;
};

struct WorkerStart {
  Worker *worker;
  StepChannel *channel;
};

void *runWorker(void *raw) {
  auto *start = static_cast<WorkerStart *>(raw);
  start->worker->run();
  start->channel->finish();
  return nullptr;
}

}  // namespace

namespace {

// The checks before any processing; nullopt when the exception is processed.
std::optional<ProcessResult> refusal(const CaughtException &exception) {
  Reporter &reporter = Reporter::instance();
  if (!reporter.isActive() || exception.descendsFrom("EAbort")) return ProcessResult::RunStandardHandling;
  const OptionValues &options = reporter.moduleOptions().values();
  bool safeCall = exception.message && exception.message->rfind(kSafeCallPrefix, 0) == 0;
  if (safeCall && !(options.threadFlags & flags::threadProcessSafeCall)) return ProcessResult::Handled;
  if (!options.active) return ProcessResult::RunStandardHandling;
  return std::nullopt;
}

}  // namespace

ProcessResult processException(CaughtException &exception) {
  Reporter &reporter = Reporter::instance();
  if (!reporter.isActive() || exception.descendsFrom("EAbort")) return ProcessResult::RunStandardHandling;
  // An exception raised while this thread processes another is swallowed.
  if (tlsProcessing) return ProcessResult::Handled;
  tlsProcessing = true;
  InsideReporter inside;
  std::unique_lock lock(processLock);
  struct Reset {
    ~Reset() { tlsProcessing = false; }
  } reset;
  if (auto refused = refusal(exception)) return *refused;

  auto host = processingSteps().host;
  StepChannel channel;
  Worker worker(exception, host->readScreenState(exception), &channel);
  WorkerStart start{&worker, &channel};
  pthread_t thread;
  if (!startReporterThread(thread, &runWorker, &start)) return ProcessResult::RunStandardHandling;
  bool onGuiThread = host->isGuiThread();
  channel.serve([&] {
    if (onGuiThread && host->dialogOpen()) host->dispatchPendingEvents();
  });
  ::pthread_join(thread, nullptr);
  return worker.result();
}

void processFatalSignal(CaughtException &exception) {
  InsideReporter inside;
  std::unique_lock lock(processLock, std::defer_lock);
  // Without the lock after the wait: the program ends with this report.
  for (int tries = 0; tries < kFatalLockTries && !lock.try_lock(); ++tries)
    std::this_thread::sleep_for(kFatalLockPause);
  if (refusal(exception)) return;
  Worker worker(exception, processingSteps().host->readScreenState(exception), nullptr);
  worker.run();
}

void finishBackgroundSending() {
  // A sending holds the lock from before it is counted down.
  while (backgroundSendings.load() > 0) {
    { std::lock_guard lock(processLock); }
    std::this_thread::yield();
  }
}

bool wasJustProcessed(const CaughtException &exception) {
  return lastProcessed.load() == exception.identity() && exception.identity() != nullptr;
}

std::uint32_t processedExceptionCount() { return exceptionCount.load(); }

}  // namespace crashnote
