#pragma once

// Recovery from a fatal signal on a thread of the reporter. The reporter's
// own failure must never end a program that was going on: code run through
// runRecoverable that faults is left at once, and the fault is returned.

#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <optional>
#include <ucontext.h>

namespace crashnote {

struct RecoveredFault {
  siginfo_t info{};
  std::uint64_t address = 0;  // the failing instruction
  bool write = false;         // memory faults: a write
};

namespace detail {
sigjmp_buf *swapRecoveryPoint(sigjmp_buf *point);
RecoveredFault lastRecoveredFault();

class RecoveryScope {
 public:
  explicit RecoveryScope(sigjmp_buf *point) : outer_(swapRecoveryPoint(point)) {}
  ~RecoveryScope() { swapRecoveryPoint(outer_); }
  RecoveryScope(const RecoveryScope &) = delete;
  RecoveryScope &operator=(const RecoveryScope &) = delete;

 private:
  sigjmp_buf *outer_;
};
}  // namespace detail

// Called by the fatal-signal handler: when the faulting thread runs code
// under runRecoverable, jumps back there and does not return.
void recoverIfPossible(const siginfo_t &info, const ucontext_t &context);

template <class Work>
std::optional<RecoveredFault> runRecoverable(Work &&work) {
  sigjmp_buf point;
  detail::RecoveryScope scope(&point);
  if (sigsetjmp(point, 1) != 0) return detail::lastRecoveredFault();
  work();
  return std::nullopt;
}

}  // namespace crashnote
