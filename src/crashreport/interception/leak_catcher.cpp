/*
 * Records allocations whose caller lies in the program's own code, once catching is started: each
 * such block gets a guard of kGuardSize bytes past its end and a map entry with its size and call
 * stack. Release checks the guard for an overrun, marks the entry freed and holds the block in a
 * quarantine of up to kQuarantineBlocks, so a second release is seen as a multiple free instead of
 * reaching free. Faults are reported at once; reportLeaks, run at shutdown, groups the entries
 * never freed by identical call stack and reports one leak per group. Allocations made by the
 * catcher itself or inside the reporter go straight to malloc and free.
 */
#include "src/crashreport/interception/leak_catcher.h"

#include "src/crashreport/config/message_texts.h"
#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/processing/processing.h"
#include "src/crashreport/report/modules/module_map.h"
#include "src/crashreport/state/caught_exception.h"
#include "src/crashreport/state/interception_state.h"
#include "src/crashreport/state/raise_record.h"
#include "src/crashreport/state/reporter_state.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <QCoreApplication>
#include <unordered_map>
#include <vector>

namespace crashnote {

// Read by the replacement operators on every new and delete; once true, they route through
// allocateRecorded and releaseRecorded until the process ends, even after recording stops.
std::atomic<bool> leakCatchingStarted{false};

namespace {

constexpr std::size_t kGuardSize = 8;
constexpr unsigned char kGuardByte = 0xFD;
// Freed blocks are held back from malloc for a while, so that a second free
// of one is still recognised (and harmless).
constexpr std::size_t kQuarantineBlocks = 4096;

// Kept after the block is freed until the block leaves the quarantine, so a repeated release still
// finds it.
struct Allocation {
  std::size_t size = 0;
  bool freed = false;
  std::vector<std::uint64_t> calls;  // return addresses, the allocating call first
};

// reportLeaks clears this while leakCatchingStarted stays set: later allocations become plain
// malloc blocks, while releases of recorded blocks still find their entries.
std::atomic<bool> recording{false};
std::mutex allocationsMutex;
// Made at start and never destroyed: operator delete runs until the process ends.
std::unordered_map<void *, Allocation> *allocations = nullptr;
std::deque<void *> *quarantine = nullptr;
// The program's code; read once, then consulted by every allocation without a lock.
constexpr std::size_t kMaxCodeRanges = 8;
report::AddressRange programCode[kMaxCodeRanges];
std::size_t programCodeCount = 0;
std::once_flag leaksReported;
// Set while the catcher itself allocates: those blocks are plain malloc ones.
thread_local bool tlsInCatcher = false;

// Sets the thread's flag for the scope's lifetime and restores the previous value, so nested
// scopes keep it set; allocations made meanwhile, for the map, the deque and the stack vectors,
// bypass recording instead of re-entering it.
class CatcherScope {
 public:
  CatcherScope() : previous_(tlsInCatcher) { tlsInCatcher = true; }
  ~CatcherScope() { tlsInCatcher = previous_; }
  CatcherScope(const CatcherScope &) = delete;
  CatcherScope &operator=(const CatcherScope &) = delete;

 private:
  bool previous_;
};

bool inProgramCode(const void *address) {
  auto value = reinterpret_cast<std::uint64_t>(address);
  for (std::size_t i = 0; i < programCodeCount; ++i)
    if (programCode[i].contains(value)) return true;
  return false;
}

// The calling thread's return addresses from the caller of the operator on.
std::vector<std::uint64_t> callsFrom(const void *caller) {
  // The captured stack starts inside the catcher; dropping the entries before the caller's return
  // address makes the operator's caller come first, and when that address is not found the whole
  // stack is kept.
  std::vector<std::uint64_t> calls = captureStack(0);
  const auto first = std::find(calls.begin(), calls.end(), reinterpret_cast<std::uint64_t>(caller));
  if (first != calls.end()) calls.erase(calls.begin(), first);
  return calls;
}

void process(std::shared_ptr<const std::exception> object, std::vector<std::uint64_t> calls,
             std::optional<report::LeakSummary> leak = std::nullopt) {
  CaughtException e = describeMadeException(std::move(object));
  e.origin = ExceptionOrigin::Leak;
  e.threadId = currentThreadId();
  // The call instruction is 5 bytes before the return address.
  e.address = calls.empty() ? 0 : calls.front() - 5;
  e.raiseStack = std::move(calls);
  e.leak = leak;
  processException(e);
}

enum class MemoryFault { None, MultiFree, Overrun };

void reportFault(MemoryFault fault, const void *caller) {
  InsideReporter inside;
  const auto &texts = Reporter::instance().moduleOptions().values().messageTexts;
  std::shared_ptr<const std::exception> object;
  if (fault == MemoryFault::MultiFree)
    object = std::make_shared<EMultiFree>(texts[msgMultiFree]);
  else
    object = std::make_shared<EMemoryOverrun>(texts[msgMemoryOverrun]);
  process(std::move(object), callsFrom(caller));
}

}  // namespace

void startLeakCatching() {
  if (leakCatchingStarted.load()) return;
  {
    CatcherScope scope;
    allocations = new std::unordered_map<void *, Allocation>();
    quarantine = new std::deque<void *>();
    programCodeCount = report::programCodeRanges(programCode, kMaxCodeRanges);
  }
  // Reported while the program's data and Qt are still there; programs
  // without a QCoreApplication report at exit (Activation::shutDown).
  qAddPostRoutine([] { reportLeaks(); });
  leakCatchingStarted.store(true);
  recording.store(true);
}

void *allocateRecorded(std::size_t size, const void *caller) {
  if (!recording.load(std::memory_order_acquire) || tlsInCatcher || InsideReporter::active() || !inProgramCode(caller))
    return std::malloc(size ? size : 1);
  // For example, a size of SIZE_MAX - 3 plus the 8 guard bytes would wrap round to 4.
  if (size > SIZE_MAX - kGuardSize) return nullptr;  // the guard would wrap the size round
  CatcherScope scope;
  // The program gets the first size bytes and the guard follows them; the key is the same pointer
  // the program later deletes.
  auto *block = static_cast<unsigned char *>(std::malloc(size + kGuardSize));
  if (!block) return nullptr;
  std::memset(block + size, kGuardByte, kGuardSize);
  Allocation allocation{size, false, callsFrom(caller)};
  std::lock_guard lock(allocationsMutex);
  (*allocations)[block] = std::move(allocation);
  return block;
}

void releaseRecorded(void *block, const void *caller) {
  if (!block) return;
  // Blocks released while the catcher itself runs were plain malloc ones.
  if (tlsInCatcher) {
    std::free(block);
    return;
  }
  MemoryFault fault = MemoryFault::None;
  void *toFree = block;
  {
    CatcherScope scope;
    std::lock_guard lock(allocationsMutex);
    auto found = allocations->find(block);
    // A block with no entry, allocated before the start, by the catcher or from outside the
    // program's code, is freed as it is through toFree.
    if (found != allocations->end()) {
      Allocation &allocation = found->second;
      toFree = nullptr;
      if (allocation.freed) {
        // Freeing it again would corrupt the heap: only report it.
        fault = MemoryFault::MultiFree;
      } else {
        static const unsigned char intact[kGuardSize] = {kGuardByte, kGuardByte, kGuardByte, kGuardByte,
                                                         kGuardByte, kGuardByte, kGuardByte, kGuardByte};
        if (std::memcmp(static_cast<unsigned char *>(block) + allocation.size, intact, kGuardSize) != 0)
          fault = MemoryFault::Overrun;
        allocation.freed = true;
        quarantine->push_back(block);
        // For example, the 4097th freed block pushes out the oldest, which is really freed and
        // loses its entry; a repeated release of that one is no longer recognised.
        if (quarantine->size() > kQuarantineBlocks) {
          toFree = quarantine->front();
          quarantine->pop_front();
          allocations->erase(toFree);
        }
      }
    }
  }
  // Done after the lock is released; free(nullptr) does nothing, which covers the multiple-free
  // case and a block that only entered the quarantine.
  std::free(toFree);
  // Reported outside the lock, since processing allocates and releases memory itself; faults
  // raised inside the reporter are not reported.
  if (fault != MemoryFault::None && !InsideReporter::active()) reportFault(fault, caller);
}

void reportLeaks() {
  if (!leakCatchingStarted.load()) return;
  std::call_once(leaksReported, [] {
    // Stopped first, so the blocks the report itself allocates are not counted as leaks.
    recording.store(false);
    InsideReporter inside;
    struct Group {
      std::uint64_t totalSize = 0;
      std::uint32_t count = 0;
    };
    std::map<std::vector<std::uint64_t>, Group> groups;
    {
      std::lock_guard lock(allocationsMutex);
      for (const auto &[block, allocation] : *allocations) {
        if (allocation.freed) continue;
        // The whole call stack is the key: for example, three unfreed 16-byte blocks from one path
        // give a single report with size 48 and count 3.
        Group &group = groups[allocation.calls];
        group.totalSize += allocation.size;
        ++group.count;
      }
    }
    const auto &texts = Reporter::instance().moduleOptions().values().messageTexts;
    for (const auto &[calls, group] : groups) {
      std::string message = texts[msgLeakCaption] + ": " + texts[msgLeakSize] + "=" + std::to_string(group.totalSize) +
                            " - " + texts[msgLeakCount] + "=" + std::to_string(group.count);
      process(std::make_shared<EMemoryLeak>(message), calls,
              report::LeakSummary{QString(), group.totalSize, group.count});
    }
  });
}

}  // namespace crashnote
