#pragma once

// A write to an address in the lowest, never mapped page: a real SIGSEGV.

#include <cstdint>

namespace crashnote::test {

// The address comes from outside so that the compiler keeps the write.
[[gnu::noinline]] inline void writeToLowPage(int argumentCount) {
  volatile int *nowhere = reinterpret_cast<int *>(std::intptr_t(argumentCount) * 16);
  *nowhere = 1;
}

}  // namespace crashnote::test
