/*
 * Opens an elfutils session over this process's own mappings. It tells which module holds an
 * address and where that address's ELF symbol starts. The constructor reports the modules once.
 * Without libdw, or when dwfl_begin fails, the session stays null and both queries return nothing.
 */
#include "src/crashreport/report/stack/process_symbols.h"

#include "src/crashreport/report/stack/libdw_library.h"

#include <unistd.h>

namespace crashnote::report {

ProcessSymbols::ProcessSymbols() {
  // Without libdw there are no symbols of the process, only those of the block.
  const LibdwLibrary *dw = LibdwLibrary::load();
  if (!dw) return;
  // Both are static because the session keeps pointers to the callbacks after the constructor
  // returns.
  static char *debugInfoPath = nullptr;
  static const Dwfl_Callbacks processCallbacks = {
      dw->dwfl_linux_proc_find_elf,
      dw->dwfl_standard_find_debuginfo,
      nullptr,
      &debugInfoPath,
  };
  session_ = dw->dwfl_begin(&processCallbacks);
  if (!session_) return;
  dw->dwfl_report_begin(session_);
  dw->dwfl_linux_proc_report(session_, getpid());
  dw->dwfl_report_end(session_, nullptr, nullptr);
}

ProcessSymbols::~ProcessSymbols() {
  // A session exists only when load succeeded, so libdw() is usable here.
  if (session_) libdw().dwfl_end(session_);
}

Dwfl_Module *ProcessSymbols::moduleAt(std::uint64_t address) const {
  return session_ ? libdw().dwfl_addrmodule(session_, address) : nullptr;
}

std::optional<std::uint64_t> ProcessSymbols::symbolStart(std::uint64_t address) const {
  Dwfl_Module *module = moduleAt(address);
  GElf_Off offset = 0;
  GElf_Sym symbol;
  if (!module || !libdw().dwfl_module_addrinfo(module, address, &offset, &symbol, nullptr, nullptr, nullptr))
    return std::nullopt;
  // offset is the address's distance from the symbol's start. Example: 0x401234 inside a symbol at
  // 0x401200 gives offset 0x34 and returns 0x401200.
  return address - offset;
}

}  // namespace crashnote::report
