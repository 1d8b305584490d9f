/*
 * Resolves the real pthread_create and __cxa_throw once each, in a function-local static: a linked
 * sanitizer's interceptor when its weak symbol is non-null, else the next definition after this
 * module found by dlsym with RTLD_NEXT.
 */
#include "src/crashreport/state/real_functions.h"

#include <dlfcn.h>

extern "C" {
// Present only in builds with a sanitizer, which intercepts these itself.
int __interceptor_pthread_create(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *) __attribute__((weak));
void __interceptor___cxa_throw(void *, void *, void (*)(void *)) __attribute__((weak));
}

namespace crashnote {

PthreadCreateFn realPthreadCreate() {
  static const PthreadCreateFn real = __interceptor_pthread_create
                                          ? &__interceptor_pthread_create
                                          : reinterpret_cast<PthreadCreateFn>(::dlsym(RTLD_NEXT, "pthread_create"));
  return real;
}

CxaThrowFn realCxaThrow() {
  static const CxaThrowFn real = __interceptor___cxa_throw
                                     ? &__interceptor___cxa_throw
                                     : reinterpret_cast<CxaThrowFn>(::dlsym(RTLD_NEXT, "__cxa_throw"));
  return real;
}

}  // namespace crashnote
