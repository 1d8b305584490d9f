/*
 * Runs a reporter thread that first polls, in 50 ms steps, until the probe finds the main window,
 * then pings it in a loop and feeds each result to a FreezeCount. When the count reaches the
 * freeze timeout from the module options, the main thread is suspended, its registers and stack go
 * into an EFrozenApplication exception, that exception is processed, and the threads are resumed.
 * The probe is shared under a mutex, so setProbe may be called before or after start. stop sets a
 * flag that every sleep checks, then joins the thread.
 */
#include "src/crashreport/interception/freeze_watcher.h"

#include "src/crashreport/config/message_texts.h"
#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/interception/freeze_count.h"
#include "src/crashreport/processing/processing.h"
#include "src/crashreport/state/reporter_state.h"
#include "src/crashreport/threads/reporter_threads.h"
#include "src/crashreport/threads/thread_suspender.h"

#include <thread>

namespace crashnote {

namespace {
constexpr auto kStep = std::chrono::milliseconds(50);
}

FreezeWatcher &FreezeWatcher::instance() {
  static FreezeWatcher watcher;
  return watcher;
}

void FreezeWatcher::setProbe(std::shared_ptr<WindowProbe> probe) {
  std::lock_guard lock(mutex_);
  probe_ = std::move(probe);
}

std::shared_ptr<WindowProbe> FreezeWatcher::probe() {
  std::lock_guard lock(mutex_);
  return probe_;
}

void FreezeWatcher::start() {
  if (running_.exchange(true)) return;
  stopRequested_ = false;
  // If the thread cannot be started, running_ is cleared so that a later start can try again.
  if (!startReporterThread(thread_, &FreezeWatcher::threadMain, this)) running_ = false;
}

void FreezeWatcher::stop() {
  // On the watcher thread itself, for example from within a report, joining would wait for itself
  // forever, so it returns without stopping.
  if (!running_.load() || pthread_equal(thread_, pthread_self())) return;
  stopRequested_ = true;
  ::pthread_join(thread_, nullptr);
  running_ = false;
}

void *FreezeWatcher::threadMain(void *self) {
  static_cast<FreezeWatcher *>(self)->watch();
  return nullptr;
}

bool FreezeWatcher::sleepFor(std::chrono::milliseconds duration) {
  auto end = std::chrono::steady_clock::now() + duration;
  // The sleep is cut into slices of at most kStep, so a stop request is noticed within 50 ms.
  while (std::chrono::steady_clock::now() < end) {
    if (stopRequested_.load()) return false;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kStep, end - std::chrono::steady_clock::now()));
  }
  return !stopRequested_.load();
}

void FreezeWatcher::watch() {
  std::shared_ptr<WindowProbe> window;
  while (!(window = probe()) || !window->mainWindowFound())
    if (!sleepFor(kStep)) return;

  FreezeCount count;
  while (!stopRequested_.load()) {
    if (window->ping(kStep)) {
      count.answered();
      if (!sleepFor(5 * kStep)) return;
      continue;
    }
    // A missed ping while the window no longer exists is not counted, so a closing window is never
    // reported as frozen.
    if (!window->mainWindowExists()) continue;
    // For example, a freezeTimeout of 5 gives 5000 ms; at 50 ms per missed ping, the hundredth
    // miss in a row reports, and later misses do not until the window answers again.
    auto timeout = std::chrono::seconds(Reporter::instance().moduleOptions().values().freezeTimeout);
    if (count.unanswered(kStep, timeout)) reportFreeze();
  }
}

void FreezeWatcher::reportFreeze() {
  Reporter &reporter = Reporter::instance();
  const auto &texts = reporter.moduleOptions().values().messageTexts;
  ThreadSuspender suspender;
  auto stopped = suspender.suspend(reporter.mainThreadId());
  CaughtException e = describeMadeException(std::make_shared<EFrozenApplication>(texts[msgFrozen]));
  e.origin = ExceptionOrigin::Frozen;
  e.threadId = reporter.mainThreadId();
  e.threadHeld = stopped.has_value();
  if (stopped) {
    e.context = stopped->registers;
    e.address = stopped->registers.rip;
    e.raiseStack = stopped->stack;
  }
  processException(e);
  suspender.resumeAll();
}

}  // namespace crashnote
