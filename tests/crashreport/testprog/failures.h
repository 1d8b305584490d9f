#pragma once

// The failures the test program raises on request.

#include <string>

namespace testprog {

// Raises the named failure on the calling thread. Returns false for an
// unknown name.
bool raiseFailure(const std::string &kind);

// Makes the named memory fault: "leak" (three blocks of 40 bytes from one
// place, never freed), "multifree", "overrun", or "huge" (asks for nearly
// all of the address space and writes "BAD_ALLOC" on stderr when refused).
// Returns false for an unknown name.
bool memoryFault(const std::string &kind);

// Writes to an address no page holds (not null: the sanitizers would stop
// the program before the fault).
void writeToAnInvalidAddress();

// The routine whose debug data the tests look up.
void knownRoutine();

}  // namespace testprog
