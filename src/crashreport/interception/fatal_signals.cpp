#include "src/crashreport/interception/fatal_signals.h"

#include "src/crashreport/interception/fatal_worker.h"
#include "src/crashreport/modules/module_options_ex.h"
#include "src/crashreport/processing/processing.h"
#include "src/crashreport/report/stack/signal_context.h"
#include "src/crashreport/state/fault_recovery.h"
#include "src/crashreport/state/interception_state.h"
#include "src/crashreport/state/raise_record.h"
#include "src/crashreport/state/signal_exception.h"

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

namespace crashnote {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// Large enough for the processing that runs on it, reserved but not touched.
constexpr std::size_t kAltStackSize = 1024 * 1024;
thread_local bool tlsInFatalSignal = false;
thread_local void *tlsAltStack = nullptr;

// Without the worker (it could not be started) the failing thread reports
// by itself.
[[gnu::noinline]] void reportOnFailingThread(const siginfo_t &info, const ucontext_t &context) {
  CaughtException exception = describeMadeException(exceptionForSignal(info, context));
  exception.context = report::cpuContextFromSignal(&context);
  exception.origin = ExceptionOrigin::FatalSignal;
  exception.raiseStack = captureStack(2);
  processException(exception);
}

void onFatalSignal(int signal, siginfo_t *info, void *rawContext) {
  auto *context = static_cast<ucontext_t *>(rawContext);
  // The reporter's own code that may fault is left where it can go on.
  recoverIfPossible(*info, *context);
  if (!isIntercepting() || InsideReporter::active() || tlsInFatalSignal) {
    // A failure inside the reporter, or a second one: let the system end the program.
    TCrashNoteModuleOptionsEx::removePublishedAreas();
    std::signal(signal, SIG_DFL);
    return;
  }
  tlsInFatalSignal = true;
  handOverFatalSignal(*info, *context);
  reportOnFailingThread(*info, *context);
  // The failing instruction cannot be resumed.
  TCrashNoteModuleOptionsEx::removePublishedAreas();
  std::fflush(nullptr);
  ::_exit(1);
}

}  // namespace

void installFatalSignalHandlers() {
  prepareThreadForSignals();
  startFatalSignalWorker();
  struct sigaction action {};
  action.sa_sigaction = &onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int s : kFatalSignals) ::sigaction(s, &action, nullptr);
}

void removeFatalSignalHandlers() {
  for (int s : kFatalSignals) std::signal(s, SIG_DFL);
}

void prepareThreadForSignals() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  void *memory = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return;
  stack_t stack{};
  stack.ss_sp = memory;
  stack.ss_size = kAltStackSize;
  if (::sigaltstack(&stack, nullptr) != 0)
    ::munmap(memory, kAltStackSize);
  else
    tlsAltStack = memory;
}

void releaseThreadSignalStack() {
  if (!tlsAltStack) return;
  stack_t disable{};
  disable.ss_flags = SS_DISABLE;
  ::sigaltstack(&disable, nullptr);
  ::munmap(tlsAltStack, kAltStackSize);
  tlsAltStack = nullptr;
}

}  // namespace crashnote
