#pragma once

#include <capstone/capstone.h>

namespace crashnote::report {

// The disassembler library, opened the first time a report disassembles:
// linked in, its tables would cost every start of the program tens of
// thousands of relocations for a section that only failures need.
struct CapstoneLibrary {
  decltype(&cs_open) open = nullptr;
  decltype(&cs_option) option = nullptr;
  decltype(&cs_close) close = nullptr;
  decltype(&cs_malloc) allocate = nullptr;
  decltype(&cs_free) release = nullptr;
  decltype(&cs_disasm_iter) disassembleNext = nullptr;

  // The loaded library, or none when it cannot be opened.
  static const CapstoneLibrary *load();
};

}  // namespace crashnote::report
