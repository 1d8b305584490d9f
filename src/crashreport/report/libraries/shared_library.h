#pragma once

#include <dlfcn.h>

namespace crashnote::report {

// Looks a function of a library opened with dlopen up by its name.
template <typename Function>
bool resolveFunction(void *library, const char *name, Function &function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// Opens a library by its file name and fills the table of its functions with
// resolve; none when the library is missing or lacks one of them. Each table
// type is filled once, by its own load().
template <typename Table>
const Table *openFunctionTable(const char *fileName, bool (*resolve)(void *library, Table &table)) {
  static Table table;
  void *library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  return library && resolve(library, table) ? &table : nullptr;
}

}  // namespace crashnote::report
