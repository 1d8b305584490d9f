/*
 * Holds a process-wide interception switch and a per-thread reporter flag; InsideReporter saves
 * the flag's old value and restores it, so nested scopes keep it set until the outermost ends.
 */
#include "src/crashreport/state/interception_state.h"

#include <atomic>

namespace crashnote {

namespace {
std::atomic<bool> intercepting{false};
thread_local bool insideReporter = false;
}  // namespace

void setIntercepting(bool on) { intercepting.store(on, std::memory_order_release); }
bool isIntercepting() { return intercepting.load(std::memory_order_acquire); }

InsideReporter::InsideReporter() : previous_(insideReporter) { insideReporter = true; }
InsideReporter::~InsideReporter() { insideReporter = previous_; }
bool InsideReporter::active() { return insideReporter; }

}  // namespace crashnote
