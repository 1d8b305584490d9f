/*
 * Starts a thread through the next pthread_create after this object in symbol lookup order, so
 * that an interposed wrapper is skipped. On that thread it faults inside strlen or swab at a low,
 * unmapped address, and the caller waits for it.
 */
#include "tests/crashreport/testprog/library_faults.h"

#include <cstring>
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

namespace testprog {

namespace {

// Never mapped, and not null, which the sanitizers would stop first.
char *const volatile invalidAddress = reinterpret_cast<char *>(16);

void *readInvalidString(void *) { return reinterpret_cast<void *>(std::strlen(invalidAddress)); }

void *writeInvalidBytes(void *) {
  static char source[8];
  ::swab(source, invalidAddress, sizeof source);
  return nullptr;
}

using PthreadCreate = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);

}  // namespace

bool libraryFault(const std::string &kind) {
  void *(*routine)(void *) = kind == "strlen" ? readInvalidString : kind == "swab" ? writeInvalidBytes : nullptr;
  auto create = reinterpret_cast<PthreadCreate>(::dlsym(RTLD_NEXT, "pthread_create"));
  // Returns false for an unknown kind or when no next pthread_create is found, without starting a
  // thread.
  if (!routine || !create) return false;
  pthread_t thread;
  if (create(&thread, nullptr, routine, nullptr) != 0) return false;
  ::pthread_join(thread, nullptr);
  return true;
}

}  // namespace testprog
