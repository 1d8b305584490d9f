/*
 * Keeps, per thread, the jump point of the innermost runRecoverable and the fault that last jumped
 * back to it; swapRecoveryPoint lets scopes nest and put the outer point back.
 */
#include "src/crashreport/state/fault_recovery.h"

#include "src/crashreport/state/signal_exception.h"

namespace crashnote {

namespace {
thread_local sigjmp_buf *recoveryPoint = nullptr;
thread_local RecoveredFault recovered;
}  // namespace

namespace detail {

sigjmp_buf *swapRecoveryPoint(sigjmp_buf *point) {
  sigjmp_buf *previous = recoveryPoint;
  recoveryPoint = point;
  return previous;
}

RecoveredFault lastRecoveredFault() { return recovered; }

}  // namespace detail

void recoverIfPossible(const siginfo_t &info, const ucontext_t &context) {
  // With no recovery point on this thread it just returns, leaving the signal to the rest of the
  // handler.
  if (!recoveryPoint) return;
  recovered.info = info;
  recovered.address = faultingInstruction(context);
  recovered.write = isWriteFault(context);
  siglongjmp(*recoveryPoint, 1);
}

}  // namespace crashnote
