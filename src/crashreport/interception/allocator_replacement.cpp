// The program's operator new and delete. They stand in for libstdc++'s for
// every module of the process; while leak catching is off they are its
// plain malloc and free, so the only cost is the test of one flag.

#include "src/crashreport/interception/leak_catcher.h"

#include <cstdlib>
#include <new>

namespace {

// Null when there is no memory and no new-handler; a new-handler may throw.
void *allocate(std::size_t size, const void *caller) {
  for (;;) {
    void *block = crashnote::leakCatchingStarted.load(std::memory_order_acquire)
                      ? crashnote::allocateRecorded(size, caller)
                      : std::malloc(size ? size : 1);
    if (block) return block;
    std::new_handler handler = std::get_new_handler();
    if (!handler) return nullptr;
    handler();
  }
}

void *allocateOrThrow(std::size_t size, const void *caller) {
  if (void *block = allocate(size, caller)) return block;
  throw std::bad_alloc();
}

void *allocateOrNull(std::size_t size, const void *caller) noexcept {
  try {
    return allocate(size, caller);
  } catch (...) {
    return nullptr;
  }
}

void release(void *block, const void *caller) noexcept {
  if (crashnote::leakCatchingStarted.load(std::memory_order_acquire))
    crashnote::releaseRecorded(block, caller);
  else
    std::free(block);
}

}  // namespace

// Referenced by the link options so that this file is linked into every program.
extern "C" const int crashnote_allocator_replacement = 1;

void *operator new(std::size_t size) { return allocateOrThrow(size, __builtin_return_address(0)); }
void *operator new[](std::size_t size) { return allocateOrThrow(size, __builtin_return_address(0)); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
  return allocateOrNull(size, __builtin_return_address(0));
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
  return allocateOrNull(size, __builtin_return_address(0));
}

void operator delete(void *block) noexcept { release(block, __builtin_return_address(0)); }
void operator delete[](void *block) noexcept { release(block, __builtin_return_address(0)); }
void operator delete(void *block, std::size_t) noexcept { release(block, __builtin_return_address(0)); }
void operator delete[](void *block, std::size_t) noexcept { release(block, __builtin_return_address(0)); }
void operator delete(void *block, const std::nothrow_t &) noexcept { release(block, __builtin_return_address(0)); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { release(block, __builtin_return_address(0)); }
