#pragma once

// The reporter's own helper threads.

#include <pthread.h>

namespace crashnote {

// Starts a helper thread of the reporter: not entered into the program's
// thread list as a program thread, never suspended.
bool startReporterThread(pthread_t &thread, void *(*routine)(void *), void *argument);

}  // namespace crashnote
