#include "tests/crashreport/testprog/hard_faults.h"

#include "tests/crashreport/testprog/failures.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <malloc.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace testprog {

namespace {

[[gnu::noinline]] void freeCorruptBlock() {
  const long page = ::sysconf(_SC_PAGESIZE);
  auto *pages =
      static_cast<char *>(::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ::mprotect(pages, page, PROT_NONE);
  // The size word before the block is in the unreadable page.
  void *volatile block = pages + page;
  std::free(block);
}

ssize_t faultingWrite(void *, const char *, std::size_t) {
  testprog::writeToAnInvalidAddress();
  return 0;
}

ssize_t endlessWrite(void *, const char *, std::size_t) {
  for (;;) ::pause();
}

// malloc_stats prints on stderr while it holds each arena's lock; a stream
// of our own makes that print fault, or never end.
void printAllocatorStatisticsThrough(cookie_write_function_t *write) {
  cookie_io_functions_t io{};
  io.write = write;
  FILE *stream = ::fopencookie(nullptr, "w", io);
  ::setvbuf(stream, nullptr, _IONBF, 0);
  stderr = stream;
  ::malloc_stats();
}

void openFaultingLibrary() {
  const char *library = std::getenv("CN_TEST_FAULTING_LIBRARY");
  if (library) ::dlopen(library, RTLD_NOW);
}

}  // namespace

bool hardFault(const std::string &kind) {
  if (kind == "free-corrupt")
    freeCorruptBlock();
  else if (kind == "allocator-lock")
    printAllocatorStatisticsThrough(&faultingWrite);
  else if (kind == "loader")
    openFaultingLibrary();
  else
    return false;
  return true;
}

void holdAllocatorLockForever() { printAllocatorStatisticsThrough(&endlessWrite); }

}  // namespace testprog
