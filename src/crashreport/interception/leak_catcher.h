#pragma once

// Leak catching: the program's operator new and delete (replaced in
// allocator_replacement.cpp) record every block the program file allocates
// with its calls, keep a guard after it and hold freed blocks back for a
// while, so that a block freed twice, one written past its end and the
// blocks never freed are reported.

#include <atomic>
#include <cstddef>

namespace crashnote {

// Read on every allocation: while false, operator new and delete are the
// plain malloc and free.
extern std::atomic<bool> leakCatchingStarted;

// Starts recording; once, on the main thread at start-up, when the
// configuration block enables leak catching.
void startLeakCatching();

// operator new and delete while leak catching is started. `caller` is the
// return address of the operator: only the program file's own allocations
// are recorded.
void *allocateRecorded(std::size_t size, const void *caller);
void releaseRecorded(void *block, const void *caller);

// Stops recording and reports, one EMemoryLeak each, the blocks still
// allocated, grouped by the calls that allocated them.
void reportLeaks();

}  // namespace crashnote
