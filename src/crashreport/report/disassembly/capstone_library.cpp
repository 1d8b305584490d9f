#include "disassembly/capstone_library.h"

#include "shared_library.h"

namespace crashnote::report {

namespace {

const CapstoneLibrary *openLibrary()
{
    void *library = dlopen(CRASHNOTE_CAPSTONE_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static CapstoneLibrary loaded;
    const bool complete = resolveFunction(library, "cs_open", loaded.open)
        && resolveFunction(library, "cs_option", loaded.option) && resolveFunction(library, "cs_close", loaded.close)
        && resolveFunction(library, "cs_malloc", loaded.allocate) && resolveFunction(library, "cs_free", loaded.release)
        && resolveFunction(library, "cs_disasm_iter", loaded.disassembleNext);
    return complete ? &loaded : nullptr;
}

} // namespace

const CapstoneLibrary *CapstoneLibrary::load()
{
    static const CapstoneLibrary *const library = openLibrary();
    return library;
}

} // namespace crashnote::report
