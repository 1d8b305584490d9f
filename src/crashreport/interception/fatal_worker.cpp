#include "src/crashreport/interception/fatal_worker.h"

#include "src/crashreport/interception/fatal_signals.h"
#include "src/crashreport/modules/module_options_ex.h"
#include "src/crashreport/processing/internal_failure.h"
#include "src/crashreport/processing/processing.h"
#include "src/crashreport/report/report_libraries.h"
#include "src/crashreport/report/stack/signal_context.h"
#include "src/crashreport/state/emergency_heap.h"
#include "src/crashreport/state/error_output.h"
#include "src/crashreport/state/fatal_progress.h"
#include "src/crashreport/state/fault_recovery.h"
#include "src/crashreport/state/interception_state.h"
#include "src/crashreport/state/signal_exception.h"
#include "src/crashreport/threads/reporter_threads.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <execinfo.h>
#include <mutex>
#include <pwd.h>
#include <QRegularExpression>
#include <semaphore.h>
#include <string>
#include <unistd.h>

namespace crashnote {

namespace {

constexpr int kMaxFrames = 64;

// The failing thread's side of the hand-over, written before the request
// is posted and read by the worker after it.
struct HandedOver {
  siginfo_t info;
  ucontext_t context;
  std::uint64_t threadId;
  void *frames[kMaxFrames];
  int frameCount;
};

HandedOver handedOver;
sem_t requested;
sem_t finished;
std::atomic<bool> running{false};
std::atomic<bool> claimed{false};
std::atomic<int> watchdogSeconds{60};

// What the report needs from the loader is taken before anything can fail:
// the failing thread may die holding the loader's lock. On the installing
// thread: the libraries the report opens and the name service's modules
// (opened while the program itself is starting, they would race its own).
void loadWhatReportsNeed() {
  report::openReportLibraries();
  if (const passwd *entry = ::getpwuid(::geteuid())) (void)entry;
}

// On the worker: the first use on a thread of per-thread objects with
// destructors registers them under the loader's lock (Qt's regular
// expressions keep one).
void prepareWorkerThread() {
  (void)QRegularExpression(QStringLiteral("^(\\d+)$")).match(QStringLiteral("1")).hasMatch();
}

void reportHandedOver() {
  CaughtException exception = describeMadeException(exceptionForSignal(handedOver.info, handedOver.context));
  exception.threadId = handedOver.threadId;
  exception.context = report::cpuContextFromSignal(&handedOver.context);
  exception.origin = ExceptionOrigin::FatalSignal;
  // The first frames are the hand-over and the handler.
  for (int f = 2; f < handedOver.frameCount; ++f)
    exception.raiseStack.push_back(reinterpret_cast<std::uint64_t>(handedOver.frames[f]));
  processFatalSignal(exception);
}

// The report that is built but not yet in the log goes to standard error.
void writeReadyReport() {
  if (const std::string *ready = readyReport()) writeErrorText(ready->data(), ready->size());
}

void flushStandardOutput() {
  // Console programs print the report there; its lock may be the failing thread's.
  if (::ftrylockfile(stdout) != 0) return;
  std::fflush(stdout);
  ::funlockfile(stdout);
}

void *workerMain(void *) {
  // Its own fault ends the program at once; it must never wait for itself.
  InsideReporter inside;
  prepareThreadForSignals();
  prepareWorkerThread();
  while (::sem_wait(&requested) != 0) {
  }
  if (auto fault = runRecoverable(reportHandedOver)) {
    reportInternalFailure(0, "", thrownExceptionForSignal(fault->info, fault->address, fault->write));
    writeErrorLine("CrashNote: the report of a fatal signal failed; the program ends.");
    writeReadyReport();
  }
  flushStandardOutput();
  ::sem_post(&finished);
  return nullptr;
}

timespec secondFromNow() {
  timespec when{};
  ::clock_gettime(CLOCK_MONOTONIC, &when);
  when.tv_sec += 1;
  return when;
}

// Waits for the worker; gives up after the watchdog's bound without
// progress, writing what is ready.
void awaitReport() {
  std::uint64_t seen = progressMark();
  int idle = 0;
  for (;;) {
    const timespec when = secondFromNow();
    if (::sem_clockwait(&finished, CLOCK_MONOTONIC, &when) == 0) return;
    if (errno == EINTR) continue;
    const std::uint64_t now = progressMark();
    idle = now == seen ? idle + 1 : 0;
    seen = now;
    if (idle >= watchdogSeconds.load()) break;
  }
  // In the signal handler: nothing allocated.
  char note[120];
  const int length = std::snprintf(note, sizeof note,
                                   "CrashNote: the report of a fatal signal made no progress for %d s; the program "
                                   "ends.\n",
                                   watchdogSeconds.load());
  writeErrorText(note, std::size_t(length));
  writeReadyReport();
}

}  // namespace

bool startFatalSignalWorker() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (::sem_init(&requested, 0, 0) != 0 || ::sem_init(&finished, 0, 0) != 0) return;
    loadWhatReportsNeed();
    pthread_t thread;
    if (!startReporterThread(thread, &workerMain, nullptr)) return;
    ::pthread_detach(thread);
    running.store(true);
  });
  return running.load();
}

[[gnu::noinline]] void handOverFatalSignal(const siginfo_t &info, const ucontext_t &context) {
  if (!running.load()) return;
  if (claimed.exchange(true)) {
    // Another thread's fault is being reported; the program ends with it.
    for (;;) ::pause();
  }
  handedOver.info = info;
  handedOver.context = context;
  handedOver.threadId = currentThreadId();
  handedOver.frameCount = ::backtrace(handedOver.frames, kMaxFrames);
  enterEmergencyHeap();
  ::sem_post(&requested);
  awaitReport();
  TCrashNoteModuleOptionsEx::removePublishedAreas();
  ::_exit(1);
}

void setFatalSignalWatchdog(std::chrono::seconds bound) { watchdogSeconds.store(int(bound.count())); }

}  // namespace crashnote
