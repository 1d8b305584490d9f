/*
 * Opens libdw once and resolves each listed function into one table. The function-local static
 * does this on the first call and reuses the result afterwards.
 */
#include "src/crashreport/report/stack/libdw_library.h"

#include "src/crashreport/report/libraries/shared_library.h"

namespace crashnote::report {

const LibdwLibrary *LibdwLibrary::load() {
  static const LibdwLibrary *const library =
      openFunctionTable<LibdwLibrary>(CRASHNOTE_LIBDW_SONAME, [](void *opened, LibdwLibrary &table) {
#define CRASHNOTE_LIBDW_RESOLVE(name) &&resolveFunction(opened, #name, table.name)
        // This expands to true && resolveFunction(...) && ..., so a single unresolved name fails
        // the whole table.
        return true CRASHNOTE_LIBDW_FUNCTIONS(CRASHNOTE_LIBDW_RESOLVE);
#undef CRASHNOTE_LIBDW_RESOLVE
      });
  return library;
}

// Callers must already have seen load() return non-null.
const LibdwLibrary &libdw() { return *LibdwLibrary::load(); }

}  // namespace crashnote::report
