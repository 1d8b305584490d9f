#include "stack/libdw_library.h"

#include "shared_library.h"

namespace crashnote::report {

namespace {

const LibdwLibrary *openLibrary()
{
    void *library = dlopen(CRASHNOTE_LIBDW_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static LibdwLibrary loaded;
#define CRASHNOTE_LIBDW_RESOLVE(name) &&resolveFunction(library, #name, loaded.name)
    const bool complete = true CRASHNOTE_LIBDW_FUNCTIONS(CRASHNOTE_LIBDW_RESOLVE);
#undef CRASHNOTE_LIBDW_RESOLVE
    return complete ? &loaded : nullptr;
}

} // namespace

const LibdwLibrary *LibdwLibrary::load()
{
    static const LibdwLibrary *const library = openLibrary();
    return library;
}

const LibdwLibrary &libdw()
{
    return *LibdwLibrary::load();
}

} // namespace crashnote::report
