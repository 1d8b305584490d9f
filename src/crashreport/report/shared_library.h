#pragma once

#include <dlfcn.h>

namespace crashnote::report {

// Looks a function of a library opened with dlopen up by its name.
template <typename Function>
bool resolveFunction(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace crashnote::report
