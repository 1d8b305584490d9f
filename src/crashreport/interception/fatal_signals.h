#pragma once

// SIGSEGV, SIGBUS, SIGFPE and SIGILL: the processor's exceptions. Each is
// turned into an exception object carrying the failing thread's registers
// and reported by the fatal-signal worker; the failing thread cannot go on
// afterwards, so the program then ends with exit code 1. On a thread of the
// reporter that can recover, the fault is its own failure instead.

namespace crashnote {

void installFatalSignalHandlers();
void removeFatalSignalHandlers();

// Gives the calling thread an alternate signal stack, so that a stack
// overflow can still be reported.
void prepareThreadForSignals();
void releaseThreadSignalStack();

}  // namespace crashnote
