#include "report_libraries.h"

#include "disassembly/capstone_library.h"
#include "stack/libdw_library.h"

namespace crashnote::report {

void openReportLibraries()
{
    LibdwLibrary::load();
    CapstoneLibrary::load();
}

} // namespace crashnote::report
