#include "disassembly/capstone_library.h"

#include <dlfcn.h>

namespace crashnote::report {

namespace {

template <typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const CapstoneLibrary *openLibrary()
{
    void *library = dlopen(CRASHNOTE_CAPSTONE_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static CapstoneLibrary loaded;
    const bool complete = resolve(library, "cs_open", loaded.open) && resolve(library, "cs_option", loaded.option)
        && resolve(library, "cs_close", loaded.close) && resolve(library, "cs_malloc", loaded.allocate)
        && resolve(library, "cs_free", loaded.release) && resolve(library, "cs_disasm_iter", loaded.disassembleNext);
    return complete ? &loaded : nullptr;
}

} // namespace

const CapstoneLibrary *CapstoneLibrary::load()
{
    static const CapstoneLibrary *const library = openLibrary();
    return library;
}

} // namespace crashnote::report
