// Building a whole report for a fault on a thread 20 calls deep, with three
// more threads stopped, side by side with eu-stack symbolizing the stacks of
// the same process. Prints both times and their ratio.
#include "src/crashreport/report/report_builder.h"
#include "src/crashreport/report/stack/signal_context.h"

#include <array>
#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <QElapsedTimer>
#include <QProcess>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace crashnote::report;

namespace {

// Each stopped thread sits about 20 descend frames above runThread, so both tools walk stacks of
// that depth.
constexpr int faultDepth = 20;
constexpr int otherThreads = 3;

// The thread writes threadId itself before descending, and main polls it for non-zero; the handler
// fills context and only then sets ready, so main reads context only once ready is true.
struct Stopped {
  std::atomic<bool> ready{false};
  CpuContext context;
  std::uint64_t threadId = 0;
};

// Slot 0 is the faulting thread; slots 1 to otherThreads are the threads stopped by SIGUSR2.
std::array<Stopped, otherThreads + 1> stopped;
std::atomic<bool> finished{false};
// Lets the one shared handler find the entry of the thread it interrupted.
thread_local int slot = -1;
// Only the faulting thread sets this, and the handler jumps to it only for SIGSEGV.
sigjmp_buf leaveFault;
int *volatile nowhere = nullptr;

// Parks each thread inside the handler until finished, so its captured context and live stack stay
// unchanged while buildReport and eu-stack read them.
void waitInHandler(int signal, siginfo_t *, void *ucontext) {
  stopped[slot].context = cpuContextFromSignal(ucontext);
  stopped[slot].ready = true;
  const timespec pause{0, 1000000};
  while (!finished) nanosleep(&pause, nullptr);
  // Two interrupted threads, slots 1 to otherThreads, are left inside the spin loop of descend.
  if (signal == SIGSEGV) siglongjmp(leaveFault, 1);  // the faulting instruction cannot be run again
}

int descend(int depth, bool fault);
// Called through a pointer so that the compiler cannot fold the recursion into a loop.
int (*volatile callDeeper)(int, bool) = descend;

__attribute__((noinline)) int descend(int depth, bool fault) {
  if (depth == 0) {
    if (fault) *nowhere = 1;
    while (!finished) asm volatile("pause");
    return 0;
  }
  const int below = callDeeper(depth - 1, fault);
  // The empty asm after the call keeps it from becoming a tail call, so each level keeps a frame
  // of its own.
  asm volatile("");
  return below + 1;
}

void runThread(int index, bool fault) {
  slot = index;
  stopped[index].threadId = std::uint64_t(syscall(SYS_gettid));
  // sigsetjmp returns 0 when first called; after the handler's siglongjmp it returns non-zero and
  // the thread returns, so its join completes. Saving the mask (1) restores it on the jump,
  // unblocking SIGSEGV, which the handler had blocked.
  if (fault && sigsetjmp(leaveFault, 1) != 0) return;
  descend(faultDepth, fault);
}

// User plus system time: 1 s user and 250000 µs system gives 1000 + 250 = 1250 ms.
double cpuMilliseconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

}  // namespace

int main() {
  // Allows any process, not only an ancestor, to ptrace this one, so eu-stack can attach where
  // Yama restricts tracing.
  prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY);
  struct sigaction action {};
  action.sa_sigaction = waitInHandler;
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGSEGV, &action, nullptr);
  sigaction(SIGUSR2, &action, nullptr);

  std::vector<std::thread> threads;
  for (int i = 1; i <= otherThreads; ++i) threads.emplace_back(runThread, i, false);
  threads.emplace_back(runThread, 0, true);
  for (int i = 1; i <= otherThreads; ++i) {
    while (stopped[i].threadId == 0) std::this_thread::yield();
    // Gives the thread time to go from storing its id down to the spin at depth 0, so the signal
    // catches the full-depth stack.
    timespec settle{0, 10000000};
    nanosleep(&settle, nullptr);
    syscall(SYS_tgkill, getpid(), pid_t(stopped[i].threadId), SIGUSR2);
  }
  // Also waits for the faulting thread, whose context comes from its SIGSEGV.
  for (const Stopped &s : stopped)
    while (!s.ready) std::this_thread::yield();

  ReportInput input;
  input.application.startTime = QDateTime::currentDateTime();
  input.application.version = "1.0.0";
  input.exception.className = "EAccessViolation";
  input.exception.address = stopped[0].context.rip;
  input.exception.accessViolation = AccessViolation{0, true};
  input.exception.threadId = stopped[0].threadId;
  input.exception.time = QDateTime::currentDateTime();
  input.exceptionContext = stopped[0].context;
  for (const Stopped &s : stopped) {
    ThreadInput thread;
    thread.threadId = s.threadId;
    thread.context = s.context;
    input.threads.push_back(thread);
  }

  // Wall time, and processor time, which a busy machine disturbs less.
  QElapsedTimer timer;
  timer.start();
  const double reportCpuBefore = cpuMilliseconds(RUSAGE_SELF);
  // Built while every thread is still parked.
  const BuiltReport report = buildReport(input);
  const double reportCpu = cpuMilliseconds(RUSAGE_SELF) - reportCpuBefore;
  const double reportMs = double(timer.nsecsElapsed()) / 1e6;

  timer.restart();
  QProcess euStack;
  euStack.start("eu-stack", {"-s", "-p", QString::number(getpid())});
  euStack.waitForFinished(60000);
  const double euStackMs = double(timer.nsecsElapsed()) / 1e6;
  // RUSAGE_CHILDREN counts only children that have ended and been waited for; eu-stack is the only
  // child here.
  const double euStackCpu = cpuMilliseconds(RUSAGE_CHILDREN);
  const QByteArray euOutput = euStack.readAllStandardOutput();

  std::printf("report:      %7.1f ms wall, %7.1f ms processor (%lld characters, %lld call-stack lines)\n", reportMs,
              reportCpu, qint64(report.text.size()), qint64(report.callStackTable.count(QLatin1Char('\n'))));
  std::printf("eu-stack -s: %7.1f ms wall, %7.1f ms processor (exit %d, %lld lines)\n", euStackMs, euStackCpu,
              euStack.exitCode(), qint64(euOutput.count('\n')));
  std::printf("ratio report / eu-stack: %.2f wall, %.2f processor\n", reportMs / euStackMs, reportCpu / euStackCpu);
  std::fflush(stdout);
  // Set only after printing: it releases the handlers and the spins, and the faulting thread jumps
  // back to runThread, so every join returns.
  finished = true;
  for (std::thread &thread : threads) thread.join();
  return 0;
}
