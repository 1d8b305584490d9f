/*
 * Opens the disassembler shared library on the first call and fills the function table from its
 * exported symbols. The resolver fails when any of the six symbols is missing. The function-local
 * static keeps the result, so later calls return the same pointer without opening the library
 * again.
 */
#include "src/crashreport/report/disassembly/capstone_library.h"

#include "src/crashreport/report/libraries/shared_library.h"

namespace crashnote::report {

const CapstoneLibrary *CapstoneLibrary::load() {
  static const CapstoneLibrary *const library =
      openFunctionTable<CapstoneLibrary>(CRASHNOTE_CAPSTONE_SONAME, [](void *opened, CapstoneLibrary &table) {
        return resolveFunction(opened, "cs_open", table.open) && resolveFunction(opened, "cs_option", table.option) &&
               resolveFunction(opened, "cs_close", table.close) &&
               resolveFunction(opened, "cs_malloc", table.allocate) &&
               resolveFunction(opened, "cs_free", table.release) &&
               resolveFunction(opened, "cs_disasm_iter", table.disassembleNext);
      });
  return library;
}

}  // namespace crashnote::report
