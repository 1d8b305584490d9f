/*
 * Gives the dynamic class name of an exception, demangled through the C++ ABI; when demangling
 * fails, the raw mangled name is returned instead.
 */
#include "src/platform/exception_class.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

QString exceptionClassName(const std::exception &failure) {
  const char *mangled = typeid(failure).name();
  int status = 0;
  // The demangler allocates its result with malloc, so the buffer is released with free.
  std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                       &std::free);
  return QString::fromLatin1(status == 0 && readable ? readable.get() : mangled);
}
