/*
 * Produces each failure the test program asks for: exceptions of several types, processor faults
 * from writes, division and traps, raised signals, and heap misuse. The helpers are noinline and
 * pass values through volatiles, so the optimiser keeps each faulting operation in place.
 */
#include "tests/crashreport/testprog/failures.h"

#include "src/crashreport/exceptions/exceptions.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace testprog {

namespace {

// Derived only to throw a type the library does not define; it takes over the base's constructors.
class EDatabaseConnectionLost : public crashnote::EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

// The division by zero must reach the processor, also in sanitized builds.
[[gnu::noinline, gnu::no_sanitize_undefined]] int divide(int a, int b) {
  volatile int divisor = b;
  return a / divisor;
}

[[gnu::noinline]] char *leakedBlock() { return new char[40]; }

// Through a volatile index, so that the compiler cannot see the write.
[[gnu::noinline]] void writeAt(char *block, std::size_t index) {
  volatile std::size_t at = index;
  block[at] = 'x';
}

}  // namespace

bool memoryFault(const std::string &kind) {
  if (kind == "leak") {
    // Three calls from one place, so the three 40-byte blocks share one allocation site.
    for (int i = 0; i < 3; ++i) leakedBlock();
    return true;
  }
  if (kind == "multifree") {
    int *volatile block = new int(1);
    delete block;
    delete block;
    return true;
  }
  if (kind == "huge") {
    // SIZE_MAX - 4 cannot be satisfied, so new throws bad_alloc; the volatile hides the size from
    // the compiler.
    volatile std::size_t size = SIZE_MAX - 4;
    try {
      delete[] new char[size];
    } catch (const std::bad_alloc &) {
      std::fprintf(stderr, "BAD_ALLOC\n");
    }
    return true;
  }
  if (kind == "overrun") {
    char *block = new char[40];
    // Index 40 is one past the end of the 40-byte block.
    writeAt(block, 40);
    delete[] block;
    return true;
  }
  return false;
}

void writeToAnInvalidAddress() {
  volatile int *nowhere = reinterpret_cast<int *>(16);
  *nowhere = 1;
}

[[gnu::noinline]] void knownRoutine() { throw std::runtime_error("raised by the known routine"); }

bool raiseFailure(const std::string &kind) {
  if (kind == "runtime") throw std::runtime_error("plain runtime failure");
  if (kind == "database") throw EDatabaseConnectionLost("connection lost");
  if (kind == "abort") throw crashnote::EAbort();
  // Throws a value of a non-class type.
  if (kind == "int") throw 42;
  if (kind == "known") knownRoutine();
  if (kind == "segv") writeToAnInvalidAddress();
  // On x86 an integer division by zero makes the processor raise SIGFPE.
  if (kind == "fpe") divide(1, 0);
  // The trap instruction raises SIGILL on x86.
  if (kind == "ill") __builtin_trap();
  if (kind == "bus") std::raise(SIGBUS);
  if (kind == "sigterm") std::raise(SIGTERM);
  // Reached for an unknown kind, or when a raised signal's handler returns.
  return false;
}

}  // namespace testprog
