#pragma once

// The memory the process allocates from once a fatal signal is being
// reported. The failing thread may have died inside the allocator, holding
// its lock or having spoilt its lists; from then on every allocation of the
// process is served from a region of its own, and blocks of the ordinary
// heap are never given back (the program ends after the report anyway).

#include <cstddef>

namespace crashnote {

// Reserves the region and switches the process to it; safe in a signal
// handler. False when the region cannot be reserved (the ordinary heap then
// stays in use).
bool enterEmergencyHeap();
bool emergencyHeapActive();

// Blocks of the region carry a header shaped like the system allocator's
// own for a separately mapped block, so that its size query answers for them.
void *emergencyAllocate(std::size_t size, std::size_t alignment);
void emergencyRelease(void *block);
bool isEmergencyBlock(const void *block);
std::size_t emergencyBlockSize(const void *block);

}  // namespace crashnote
