/*
 * Passes steps from the processing worker to the raising thread under one mutex and condition
 * variable. The worker posts a step in pending_ and blocks until serve clears it, then rethrows
 * any error_ the step left. serve runs each step unlocked under runRecoverable, which turns a
 * thrown exception or a fault into error_. When nothing is pending it calls idle after each 10 ms
 * wait, until finish sets finished_.
 */
#include "src/crashreport/processing/step_channel.h"

#include "src/crashreport/state/fault_recovery.h"
#include "src/crashreport/state/signal_exception.h"

#include <chrono>
#include <utility>

namespace crashnote {

void StepChannel::runOnRaisingThread(const std::function<void()> &step) {
  std::unique_lock lock(mutex_);
  // Only a pointer is kept; the step outlives it because this call waits until serve clears
  // pending_.
  pending_ = &step;
  changed_.notify_all();
  changed_.wait(lock, [this] { return pending_ == nullptr; });
  // exchange empties error_, so the next step starts without an earlier step's error.
  if (auto error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

void StepChannel::finish() {
  std::lock_guard lock(mutex_);
  finished_ = true;
  changed_.notify_all();
}

void StepChannel::serve(const std::function<void()> &idle) {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait_for(lock, std::chrono::milliseconds(10), [this] { return pending_ || finished_; });
    if (pending_) {
      const std::function<void()> *step = pending_;
      lock.unlock();
      std::exception_ptr error;
      // A handler of the program that faults fails its step, not the program.
      const auto fault = runRecoverable([&] {
        try {
          (*step)();
        } catch (...) {
          error = std::current_exception();
        }
      });
      if (fault) error = thrownExceptionForSignal(fault->info, fault->address, fault->write);
      lock.lock();
      error_ = error;
      pending_ = nullptr;
      changed_.notify_all();
      continue;
    }
    // A pending step is served before finished_ is checked, so a step posted just before finish
    // still runs.
    if (finished_) return;
    lock.unlock();
    idle();
    lock.lock();
  }
}

}  // namespace crashnote
