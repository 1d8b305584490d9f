#pragma once

// Handing a failure over to the reporter, and the entry point through which
// the modules of one process that each carry a reporter hand it on.

#include <cstdint>
#include <exception>

namespace crashnote {

enum class HandlerKind : std::uint8_t { General = 0, Framework = 1, WebRequest = 2 };

// Processes an exception the program caught. Returns true when the caller
// shall still run its own standard handling (the reporter is inactive, the
// exception is an EAbort, or the options or a filter say so).
bool handleException(std::exception_ptr exception, HandlerKind kind = HandlerKind::General);

}  // namespace crashnote

// Entry points exported by the program file (see exports.cpp).
extern "C" bool ExceptionManager(const void *exceptionObject, void *exceptionAddress, std::uint8_t kind,
                                 void *callingModule);
