/*
 * Exposes C entry points for a test library. testlib_start installs a library-owned component that
 * prints a PROCESSED library line per notified exception. testlib_report_caught hands an exception
 * caught in the library to ExceptionManager itself.
 */
#include "tests/crashreport/testlib/testlib.h"

#include "src/crashreport/crashnote.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

std::unique_ptr<crashnote::TCrashNote> component;

}  // namespace

extern "C" {

void testlib_start() {
  crashnote::startUp();
  component = std::make_unique<crashnote::TCrashNote>();
  component->OnExceptionNotify = [](crashnote::TCrashNoteExceptionRecord &record, bool &) {
    std::fprintf(stderr, "PROCESSED library class=%s\n", record.exception->className.c_str());
    std::fflush(stderr);
  };
}

[[gnu::noinline]] void testlib_raise() { throw std::runtime_error("raised in the library"); }

bool testlib_report_caught() {
  try {
    testlib_raise();
  } catch (...) {
    std::exception_ptr caught = std::current_exception();
    // The caught exception goes to ExceptionManager by pointer; its result is returned as is.
    return ExceptionManager(&caught, nullptr, 0, nullptr);
  }
  return false;
}

}  // extern "C"
