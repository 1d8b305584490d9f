#pragma once

// Lines for standard error, written straight to its descriptor: the failing
// thread may have died holding the lock of the C library's stream.

#include <string>

namespace crashnote {

void writeErrorLine(const std::string &line);
void writeErrorText(const char *text, std::size_t size);

}  // namespace crashnote
