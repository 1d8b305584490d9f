/*
 * Builds the report's list of stack entries. The exception thread comes first, or a thread made up
 * from the exception's thread ID when the input lacks it. Then come the other threads whose kind
 * the stack flags switch on. For each thread, appendThread adds the first address, then its own
 * calls from recorded return addresses or walkStack, then the calls that created it.
 * hideRepeatedEntries finally hides duplicates left by the stack scan.
 */
#include "src/crashreport/report/stack/call_stack_builder.h"

#include "src/crashreport/report/modules/module_map.h"
#include "src/crashreport/report/stack/cfi_unwinder.h"
#include "src/crashreport/report/stack/return_address_scan.h"

#include <algorithm>
#include <limits>

namespace crashnote::report {

namespace {

// Caps the walked stack as a whole, counting call-frame and scanned frames together.
constexpr std::size_t maximumFrames = 256;
// Bits of options.stackFlags: this one takes in threads created by the program, and the next takes
// in system threads.
constexpr std::uint8_t programThreadsFlag = 0x04;
constexpr std::uint8_t systemThreadsFlag = 0x08;

bool isResolved(EntryKind kind) {
  return kind == EntryKind::RoutineOnly || kind == EntryKind::UnitNoLine || kind == EntryKind::LineKnown;
}

void appendCalls(std::vector<StackEntry> &entries, const AddressResolver &resolver,
                 const std::vector<std::uint64_t> &returnAddresses, std::uint64_t threadId, bool ownStack,
                 std::size_t firstScanned) {
  for (std::size_t i = 0; i < returnAddresses.size(); ++i) {
    // The call instruction itself, so that the line is the calling one.
    const std::uint64_t returnAddress = returnAddresses[i];
    // If no call instruction is recognised before the return address, one byte back still lies
    // inside the call.
    StackEntry entry = resolver.resolve(callInstructionBefore(returnAddress).value_or(returnAddress - 1));
    entry.threadId = threadId;
    entry.ownStack = ownStack;
    // Passing the maximum size_t, as recorded and creation stacks do, marks nothing as scanned.
    entry.foundByScan = i >= firstScanned;
    entries.push_back(entry);
  }
}

// A stack recorded inside a signal handler holds the handler's own calls and
// then the interrupted instruction itself; one recorded when an exception was
// thrown starts with the return from the throwing call. Either way the
// callers start after the entry that is the exception address.
std::vector<std::uint64_t> callersOfException(const std::vector<std::uint64_t> &recorded,
                                              std::uint64_t exceptionAddress) {
  const auto exception = std::find_if(recorded.begin(), recorded.end(), [&](std::uint64_t address) {
    return address == exceptionAddress || callInstructionBefore(address) == exceptionAddress;
  });
  // When no entry matches, the whole recorded stack is kept.
  if (exception == recorded.end()) return recorded;
  return {exception + 1, recorded.end()};
}

void appendThread(std::vector<StackEntry> &entries, const ReportInput &input, const ThreadInput &thread,
                  const AddressResolver &resolver, const ProcessSymbols &symbols,
                  const std::vector<ModuleInfo> &modules) {
  const bool isExceptionThread = thread.threadId == input.exception.threadId;
  std::optional<CpuContext> context = thread.context;
  // The exception's own context takes precedence over the one recorded for the thread.
  if (isExceptionThread && input.exceptionContext) context = input.exceptionContext;

  // A zero first address, from a non-exception thread without a context, adds no first entry.
  const std::uint64_t firstAddress = isExceptionThread ? input.exception.address : context ? context->rip : 0;
  if (firstAddress) {
    StackEntry first = resolver.resolve(firstAddress);
    first.threadId = thread.threadId;
    first.firstEntry = isExceptionThread;
    entries.push_back(first);
  }
  // Stacks recorded elsewhere come from an exact walk.
  constexpr std::size_t noneScanned = std::numeric_limits<std::size_t>::max();
  // Recorded return addresses take precedence over a walk, which runs only when a context is
  // known.
  if (!thread.returnAddresses.empty()) {
    appendCalls(entries, resolver, callersOfException(thread.returnAddresses, firstAddress), thread.threadId, true,
                noneScanned);
  } else if (context) {
    const WalkedStack walked = walkStack(symbols, *context, modules);
    appendCalls(entries, resolver, walked.returnAddresses, thread.threadId, true, walked.firstScanned);
  }
  appendCalls(entries, resolver, thread.creationStack, thread.threadId, false, noneScanned);
}

}  // namespace

WalkedStack walkStack(const ProcessSymbols &symbols, const CpuContext &context,
                      const std::vector<ModuleInfo> &modules) {
  UnwindResult unwound = unwindWithCallFrameInfo(symbols, context, maximumFrames);
  WalkedStack walked{unwound.returnAddresses, unwound.returnAddresses.size()};
  // firstScanned equals the number of call-frame frames, so a complete walk marks none as scanned.
  if (unwound.complete) return walked;
  // Code without call-frame information (generated code, a damaged frame):
  // what remains of the stack is scanned for return addresses.
  const auto isCode = [&](std::uint64_t value) { return moduleHolding(modules, value) != nullptr; };
  // Scanning resumes at the stack pointer where the unwinder stopped, or at rsp when it found no
  // frame. For example, five call-frame frames leave room for 251 scanned ones.
  const std::uint64_t from = unwound.returnAddresses.empty() ? context.rsp : unwound.stackPointer;
  for (std::uint64_t address : scanReturnAddresses(from, stackScanBytes, isCode)) {
    if (walked.returnAddresses.size() >= maximumFrames) break;
    walked.returnAddresses.push_back(address);
  }
  return walked;
}

std::vector<StackEntry> buildCallStack(const ReportInput &input, const AddressResolver &resolver,
                                       const ProcessSymbols &symbols, const std::vector<ModuleInfo> &modules) {
  std::vector<StackEntry> entries;
  for (const ThreadInput &thread : input.threads)
    if (thread.threadId == input.exception.threadId) appendThread(entries, input, thread, resolver, symbols, modules);
  if (entries.empty() && input.exception.address) {
    // The core did not describe the raising thread: its exception address still counts.
    ThreadInput raising;
    // The made-up thread has no recorded calls, but input.exceptionContext, when present, still
    // lets appendThread walk it.
    raising.threadId = input.exception.threadId;
    appendThread(entries, input, raising, resolver, symbols, modules);
  }
  for (const ThreadInput &thread : input.threads) {
    if (thread.threadId == input.exception.threadId) continue;
    const std::uint8_t wanted = thread.createdByProgram ? programThreadsFlag : systemThreadsFlag;
    if (input.options.stackFlags & wanted) appendThread(entries, input, thread, resolver, symbols, modules);
  }
  hideRepeatedEntries(entries);
  return entries;
}

// Take a scanned entry at A in libx, followed by an unresolved entry, then libx entries at B and
// A. The unresolved entry is skipped, B and A are the two compared, and the first A is hidden
// while the later one stays. A change of thread, or between own and creation stack, ends the
// search.
void hideRepeatedEntries(std::vector<StackEntry> &entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].foundByScan) continue;
    int compared = 0;
    for (std::size_t j = i + 1; j < entries.size() && compared < 2; ++j) {
      const StackEntry &later = entries[j];
      if (later.threadId != entries[i].threadId || later.ownStack != entries[i].ownStack) break;
      if (!isResolved(later.kind) || later.modulePath != entries[i].modulePath) continue;
      ++compared;
      if (later.address == entries[i].address) entries[i].kind = EntryKind::Hidden;
    }
  }
}

}  // namespace crashnote::report
