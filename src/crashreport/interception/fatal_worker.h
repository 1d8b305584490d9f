#pragma once

// The thread that reports a fatal signal. It is started with the reporter,
// before anything can fail, and waits. The failing thread only records its
// context, hands it over and waits under a watchdog: the report is built by
// code that never needs a lock the failing thread may hold.

#include <chrono>
#include <csignal>
#include <ucontext.h>

namespace crashnote {

// Starts the thread once per process; false when it cannot be started (the
// failing thread then reports by itself, as best it can).
bool startFatalSignalWorker();

// On the failing thread, in the signal handler: hands the fault over and
// ends the program when the report is done, or when the processing stalled
// for the watchdog's bound. Returns only when there is no worker to take it.
void handOverFatalSignal(const siginfo_t &info, const ucontext_t &context);

// The longest the processing of a fatal signal may go without progress.
void setFatalSignalWatchdog(std::chrono::seconds bound);

}  // namespace crashnote
