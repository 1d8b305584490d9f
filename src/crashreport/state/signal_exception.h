#pragma once

// The exception object a fatal signal stands for, worded like the run-time
// library words it.

#include <csignal>
#include <cstdint>
#include <exception>
#include <memory>
#include <ucontext.h>

namespace crashnote {

std::uint64_t faultingInstruction(const ucontext_t &context);
// Memory faults: whether the page fault was a write.
bool isWriteFault(const ucontext_t &context);

std::shared_ptr<const std::exception> exceptionForSignal(const siginfo_t &info, std::uint64_t instruction, bool write);
std::shared_ptr<const std::exception> exceptionForSignal(const siginfo_t &info, const ucontext_t &context);
// The same object, thrown, for code that hands failures on as exceptions.
std::exception_ptr thrownExceptionForSignal(const siginfo_t &info, std::uint64_t instruction, bool write);

}  // namespace crashnote
