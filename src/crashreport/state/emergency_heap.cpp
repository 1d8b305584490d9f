#include "src/crashreport/state/emergency_heap.h"

#include <atomic>
#include <cstdint>
#include <sys/mman.h>

namespace crashnote {

namespace {

// Reserved, not committed: only the pages handed out count.
constexpr std::size_t kRegionSize = std::size_t(1) << 30;
constexpr std::size_t kHeaderSize = 16;
// The system allocator's flag for a separately mapped block.
constexpr std::size_t kMappedFlag = 2;
// Freed blocks are kept by power-of-two class, so that a dialog left open
// for hours reuses its memory instead of using the region up.
constexpr int kClasses = 40;

struct FreeBlock {
  FreeBlock *next;
};

std::atomic<char *> region{nullptr};
std::atomic<std::size_t> used{0};
std::atomic_flag listLock = ATOMIC_FLAG_INIT;
FreeBlock *freeLists[kClasses] = {};

std::size_t *sizeField(const void *block) {
  return reinterpret_cast<std::size_t *>(const_cast<char *>(static_cast<const char *>(block)) - sizeof(std::size_t));
}

// The smallest class holding size, and its capacity.
int classOf(std::size_t size, std::size_t &capacity) {
  int c = 4;
  while ((std::size_t(1) << c) < size) ++c;
  capacity = std::size_t(1) << c;
  return c;
}

class ListGuard {
 public:
  ListGuard() {
    while (listLock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~ListGuard() { listLock.clear(std::memory_order_release); }
};

void *reuse(int sizeClass) {
  ListGuard guard;
  FreeBlock *block = freeLists[sizeClass];
  if (block) freeLists[sizeClass] = block->next;
  return block;
}

// A block of the region, its header right before it, aligned as asked.
void *carve(std::size_t capacity, std::size_t alignment) {
  char *base = region.load(std::memory_order_acquire);
  if (!base) return nullptr;
  const std::size_t align = alignment < kHeaderSize ? kHeaderSize : alignment;
  // Room for the worst-case padding before the aligned block.
  const std::size_t span = capacity + kHeaderSize + align;
  if (span < capacity) return nullptr;
  const std::size_t start = used.fetch_add(span, std::memory_order_relaxed);
  if (start > kRegionSize || span > kRegionSize - start) return nullptr;
  auto address = reinterpret_cast<std::uintptr_t>(base + start) + kHeaderSize;
  address = (address + align - 1) & ~(std::uintptr_t(align) - 1);
  return reinterpret_cast<void *>(address);
}

}  // namespace

bool enterEmergencyHeap() {
  if (region.load(std::memory_order_acquire)) return true;
  void *memory =
      ::mmap(nullptr, kRegionSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (memory == MAP_FAILED) return false;
  char *expected = nullptr;
  if (!region.compare_exchange_strong(expected, static_cast<char *>(memory))) ::munmap(memory, kRegionSize);
  return true;
}

bool emergencyHeapActive() { return region.load(std::memory_order_relaxed) != nullptr; }

void *emergencyAllocate(std::size_t size, std::size_t alignment) {
  std::size_t capacity = 0;
  if (size > kRegionSize) return nullptr;
  const int sizeClass = classOf(size ? size : 1, capacity);
  void *block = alignment <= kHeaderSize && sizeClass < kClasses ? reuse(sizeClass) : nullptr;
  if (!block) block = carve(capacity, alignment);
  if (block) *sizeField(block) = (capacity + kHeaderSize) | kMappedFlag;
  return block;
}

void emergencyRelease(void *block) {
  if (!isEmergencyBlock(block)) return;
  std::size_t capacity = 0;
  const int sizeClass = classOf(emergencyBlockSize(block), capacity);
  if (capacity != emergencyBlockSize(block) || sizeClass >= kClasses) return;
  ListGuard guard;
  auto *freed = static_cast<FreeBlock *>(block);
  freed->next = freeLists[sizeClass];
  freeLists[sizeClass] = freed;
}

bool isEmergencyBlock(const void *block) {
  const char *base = region.load(std::memory_order_acquire);
  const auto *address = static_cast<const char *>(block);
  return base && address >= base && address < base + kRegionSize;
}

std::size_t emergencyBlockSize(const void *block) { return (*sizeField(block) & ~std::size_t(7)) - kHeaderSize; }

}  // namespace crashnote
