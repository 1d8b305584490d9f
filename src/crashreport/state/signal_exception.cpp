/*
 * Turns a fatal signal and its context into the matching exception object: forSignal picks the
 * type and message from the signal number and code, and each public entry wraps the result, as a
 * shared pointer for reporting or as an exception_ptr for rethrowing.
 */
#include "src/crashreport/state/signal_exception.h"

#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/report/modules/module_map.h"

#include <cstdio>
#include <string>

namespace crashnote {

namespace {

// Formats 16 uppercase hex digits, zero-padded; 0x401A2B becomes 0000000000401A2B.
std::string hexAddress(std::uint64_t address) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(address));
  return text;
}

std::string accessViolationMessage(std::uint64_t address, std::uint64_t accessed, bool write) {
  // Asks the loader without the module map's lock: its holder may be stopped.
  char module[4096];
  std::string kind = write ? "Write" : "Read";
  // When the loader names the module holding the instruction, only its file name is quoted;
  // otherwise the module part is left out of the message.
  if (report::modulePathAt(address, module, sizeof module))
    return "Access violation at address " + hexAddress(address) + " in module '" + fileNameOf(module) + "'. " + kind +
           " of address " + hexAddress(accessed);
  return "Access violation at address " + hexAddress(address) + ". " + kind + " of address " + hexAddress(accessed);
}

// make receives the concrete object and returns it in the form asked for.
template <class Result, class Make>
Result forSignal(const siginfo_t &info, std::uint64_t address, bool write, Make make) {
  switch (info.si_signo) {
    case SIGSEGV:
    case SIGBUS: {
      // A signal sent by a process (kill, tgkill, sigqueue) carries the
      // sender's process id where a fault carries the address.
      const bool sent = info.si_code <= 0;
      // A sent signal has no faulting address, so 0 is reported as the accessed address.
      auto accessed = sent ? 0 : reinterpret_cast<std::uint64_t>(info.si_addr);
      return make(EAccessViolation(accessViolationMessage(address, accessed, write), address, accessed, write));
    }
    case SIGFPE:
      switch (info.si_code) {
        case FPE_INTDIV: return make(EDivByZero("Division by zero", address));
        case FPE_INTOVF: return make(EIntOverflow("Integer overflow", address));
        case FPE_FLTDIV: return make(EZeroDivide("Floating point division by zero", address));
        case FPE_FLTOVF: return make(EOverflow("Floating point overflow", address));
        case FPE_FLTUND: return make(EUnderflow("Floating point underflow", address));
        // Any other code, such as an invalid operation or an inexact result, falls to EInvalidOp.
        default: return make(EInvalidOp("Invalid floating point operation", address));
      }
    // Every other signal, SIGILL included, is worded as a privileged instruction.
    default: return make(EPrivilege("Privileged instruction", address));
  }
}

}  // namespace

std::uint64_t faultingInstruction(const ucontext_t &context) {
  return static_cast<std::uint64_t>(context.uc_mcontext.gregs[REG_RIP]);
}

// Bit 1 of the page-fault error code marks a write.
bool isWriteFault(const ucontext_t &context) { return (context.uc_mcontext.gregs[REG_ERR] & 2) != 0; }

std::shared_ptr<const std::exception> exceptionForSignal(const siginfo_t &info, std::uint64_t instruction, bool write) {
  // Each concrete type is built by make_shared under its own decayed type, so the pointer keeps
  // and deletes the real object, and only then converts to the base pointer.
  return forSignal<std::shared_ptr<const std::exception>>(info, instruction, write, [](auto &&object) {
    return std::shared_ptr<const std::exception>(
        std::make_shared<const std::decay_t<decltype(object)>>(std::move(object)));
  });
}

// Reads the instruction and the write flag from the context; the flag means something only for
// memory faults.
std::shared_ptr<const std::exception> exceptionForSignal(const siginfo_t &info, const ucontext_t &context) {
  return exceptionForSignal(info, faultingInstruction(context), isWriteFault(context));
}

std::exception_ptr thrownExceptionForSignal(const siginfo_t &info, std::uint64_t instruction, bool write) {
  return forSignal<std::exception_ptr>(info, instruction, write,
                                       [](auto &&object) { return std::make_exception_ptr(std::move(object)); });
}

}  // namespace crashnote
