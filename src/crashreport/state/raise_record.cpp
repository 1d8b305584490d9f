/*
 * Keeps, per thread, a ring of the last four raises with their raw backtraces; recordRaise
 * overwrites the oldest slot, and findRaise searches newest first and turns the matching slot into
 * a RaiseRecord that starts at the raiser.
 */
#include "src/crashreport/state/raise_record.h"

#include <array>
#include <execinfo.h>

namespace crashnote {

namespace {

constexpr int kMaxFrames = 64;
constexpr int kRing = 4;

struct RawRaise {
  const void *object = nullptr;
  std::uint64_t address = 0;
  int frames = 0;
  void *stack[kMaxFrames];
};

struct RaiseRing {
  std::array<RawRaise, kRing> entries;
  unsigned next = 0;
};

thread_local RaiseRing ring;

}  // namespace

void recordRaise(const void *object, std::uint64_t address) {
  RawRaise &slot = ring.entries[ring.next++ % kRing];
  slot.object = object;
  slot.address = address;
  slot.frames = ::backtrace(slot.stack, kMaxFrames);
}

std::optional<RaiseRecord> findRaise(const void *object) {
  for (unsigned i = 0; i < kRing; ++i) {
    // next counts raises and wraps as unsigned; since 4 divides its range, next - 1 - i still
    // lands on the i-th newest slot, e.g. next 6 visits slots 1, 0, 3, 2.
    const RawRaise &slot = ring.entries[(ring.next - 1 - i) % kRing];
    if (slot.object == object && object) {
      RaiseRecord record;
      record.object = object;
      record.address = slot.address;
      // The calls start at the raiser: drop the frames of the raise hook.
      int first = 0;
      for (int f = 0; f < slot.frames; ++f)
        if (reinterpret_cast<std::uint64_t>(slot.stack[f]) == slot.address + 5) first = f;
      for (int f = first; f < slot.frames; ++f) record.stack.push_back(reinterpret_cast<std::uint64_t>(slot.stack[f]));
      return record;
    }
  }
  return std::nullopt;
}

std::vector<std::uint64_t> captureStack(int skip) {
  void *frames[kMaxFrames];
  int count = ::backtrace(frames, kMaxFrames);
  std::vector<std::uint64_t> stack;
  // skip + 1 also drops captureStack's own frame.
  for (int i = skip + 1; i < count; ++i) stack.push_back(reinterpret_cast<std::uint64_t>(frames[i]));
  return stack;
}

void prepareStackCapture() {
  void *frame[1];
  ::backtrace(frame, 1);
}

}  // namespace crashnote
