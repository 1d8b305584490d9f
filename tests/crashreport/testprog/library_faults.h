#pragma once

// Faults inside a C library routine, on a thread where no call has a source
// line: the thread is started past the reporter's own pthread_create, as a
// library starts its threads, and this file is built without debug data.

#include <string>

namespace testprog {

// "strlen" reads an invalid address inside strlen, "swab" writes one inside
// swab. Waits for the thread; returns false for an unknown name.
bool libraryFault(const std::string &kind);

}  // namespace testprog
