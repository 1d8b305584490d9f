#pragma once

// Faults at the worst places for a reporter: inside the allocator, while it
// holds its lock, and inside the dynamic loader.

#include <string>

namespace testprog {

// "free-corrupt": frees a block whose header lies in an unreadable page, so
// that free itself faults. "allocator-lock": faults while the allocator's
// lock (and that of the C library's standard error) is held.
// "loader": opens the library named by CN_TEST_FAULTING_LIBRARY, whose
// constructor faults while the loader holds its lock.
// Returns false for an unknown name.
bool hardFault(const std::string &kind);

// On a thread of its own: takes the allocator's lock and never gives it back.
void holdAllocatorLockForever();

}  // namespace testprog
