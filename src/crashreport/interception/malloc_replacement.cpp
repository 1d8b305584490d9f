// The process's malloc family. Until a fatal signal is reported it is the C
// library's own; from then on it serves the emergency heap, so that a
// program that died inside the allocator can still be reported. Not built
// with the sanitizers, which bring their own allocator.

#include "src/crashreport/state/emergency_heap.h"

#include <cerrno>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *block, std::size_t size);
void __libc_free(void *block);
void *__libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

using crashnote::emergencyHeapActive;

constexpr std::size_t kPlainAlignment = 16;

bool validAlignment(std::size_t alignment) { return alignment >= sizeof(void *) && (alignment & (alignment - 1)) == 0; }

void *emergency(std::size_t size, std::size_t alignment) {
  void *block = crashnote::emergencyAllocate(size, alignment);
  if (!block) errno = ENOMEM;
  return block;
}

void *aligned(std::size_t alignment, std::size_t size) {
  return emergencyHeapActive() ? emergency(size, alignment) : __libc_memalign(alignment, size);
}

}  // namespace

// Referenced by the link options so that this file is linked into every program.
extern "C" const int crashnote_malloc_replacement = 1;

extern "C" {

void *malloc(std::size_t size) {
  return emergencyHeapActive() ? emergency(size, kPlainAlignment) : __libc_malloc(size);
}

void free(void *block) {
  if (!emergencyHeapActive())
    __libc_free(block);
  else
    // Blocks of the ordinary heap are left alone: its lists may be spoilt.
    crashnote::emergencyRelease(block);
}

void *calloc(std::size_t count, std::size_t size) {
  if (!emergencyHeapActive()) return __libc_calloc(count, size);
  std::size_t total = 0;
  if (__builtin_mul_overflow(count, size, &total)) {
    errno = ENOMEM;
    return nullptr;
  }
  void *block = emergency(total, kPlainAlignment);
  // Reused blocks hold old contents.
  if (block) std::memset(block, 0, total);
  return block;
}

void *realloc(void *block, std::size_t size) {
  if (!emergencyHeapActive()) return __libc_realloc(block, size);
  if (!block) return emergency(size, kPlainAlignment);
  const std::size_t old =
      crashnote::isEmergencyBlock(block) ? crashnote::emergencyBlockSize(block) : malloc_usable_size(block);
  void *moved = emergency(size, kPlainAlignment);
  if (moved) std::memcpy(moved, block, old < size ? old : size);
  if (moved) crashnote::emergencyRelease(block);
  return moved;
}

void *memalign(std::size_t alignment, std::size_t size) { return aligned(alignment, size); }

void *aligned_alloc(std::size_t alignment, std::size_t size) { return aligned(alignment, size); }

int posix_memalign(void **result, std::size_t alignment, std::size_t size) {
  if (!validAlignment(alignment)) return EINVAL;
  void *block = aligned(alignment, size);
  if (!block) return ENOMEM;
  *result = block;
  return 0;
}

void *valloc(std::size_t size) { return aligned(std::size_t(::getpagesize()), size); }

void *pvalloc(std::size_t size) {
  const std::size_t page = std::size_t(::getpagesize());
  return aligned(page, (size + page - 1) & ~(page - 1));
}

}  // extern "C"
