#pragma once

// Processing of one exception: the entry on the raising thread and the
// worker that runs the fixed sequence of steps.

#include "src/crashreport/state/caught_exception.h"

#include <cstdint>

namespace crashnote {

enum class ProcessResult { RunStandardHandling, Handled };

ProcessResult processException(CaughtException &exception);

// A fatal signal, on the thread that reports it while the failing thread
// waits: the event handlers run on the calling thread, and the program ends
// after it (the termination the options ask for, or the caller's).
void processFatalSignal(CaughtException &exception);

// Whether this exception object was the last one processed (an exception
// that reached the framework's handler and is raised on to the end).
bool wasJustProcessed(const CaughtException &exception);

// Waits until no report is being sent in the background (send flags bit
// 7): the program ends only after its last report went out.
void finishBackgroundSending();

// Exceptions processed since the program started.
std::uint32_t processedExceptionCount();

}  // namespace crashnote
