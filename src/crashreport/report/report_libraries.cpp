/*
 * Loads the libdw symbol library first, then the Capstone disassembler, each through its own
 * loader.
 */
#include "src/crashreport/report/report_libraries.h"

#include "src/crashreport/report/disassembly/capstone_library.h"
#include "src/crashreport/report/stack/libdw_library.h"

namespace crashnote::report {

void openReportLibraries() {
  LibdwLibrary::load();
  CapstoneLibrary::load();
}

}  // namespace crashnote::report
