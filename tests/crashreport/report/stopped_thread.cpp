/*
 * Stops a helper thread spinning at the bottom of three noinline calls by sending it SIGUSR2, and
 * the handler copies its registers into file-level state. The constructor waits on inChain, then
 * on captured; the destructor sets released and stopChain, joins the thread and restores the
 * default handler.
 */
#include "tests/crashreport/report/stopped_thread.h"

#include "src/crashreport/report/stack/signal_context.h"

#include <csignal>
#include <ctime>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<bool> inChain{false};
std::atomic<bool> stopChain{false};
std::atomic<bool> captured{false};
std::atomic<bool> released{false};
std::atomic<long> chainThreadId{0};
crashnote::report::CpuContext capturedContext;

// The handler sleeps in 1 ms steps until released, keeping the thread inside the signal frame so
// the stack the captured registers point into is left as it was while the test reads it.
void captureRegisters(int, siginfo_t *, void *ucontext) {
  capturedContext = crashnote::report::cpuContextFromSignal(ucontext);
  captured = true;
  const timespec pause{0, 1000000};
  while (!released) nanosleep(&pause, nullptr);
}

__attribute__((noinline)) void innermostWait() {
  inChain = true;
  while (!stopChain) asm volatile("pause");
}

__attribute__((noinline)) void middleCall() {
  innermostWait();
  asm volatile("");
}

__attribute__((noinline)) void outerCall() {
  chainThreadId = syscall(SYS_gettid);
  middleCall();
  asm volatile("");
}

}  // namespace

StoppedThread::StoppedThread() {
  // These flags are file-wide, so each new instance clears what the previous one left set.
  inChain = stopChain = captured = released = false;
  struct sigaction action {};
  action.sa_sigaction = captureRegisters;
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGUSR2, &action, nullptr);

  thread_ = std::thread(outerCall);
  while (!inChain) std::this_thread::yield();
  pthread_kill(thread_.native_handle(), SIGUSR2);
  while (!captured) std::this_thread::yield();
  context_ = capturedContext;
  threadId_ = std::uint64_t(chainThreadId.load());
}

StoppedThread::~StoppedThread() {
  released = true;
  stopChain = true;
  thread_.join();
  signal(SIGUSR2, SIG_DFL);
}
