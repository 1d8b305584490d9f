/*
 * Starts helper threads through the real pthread_create, wrapping each routine so the thread
 * registers as a reporter thread first and leaves the registry after returning.
 */
#include "src/crashreport/threads/reporter_threads.h"

#include "src/crashreport/state/caught_exception.h"
#include "src/crashreport/state/real_functions.h"
#include "src/crashreport/threads/thread_registry.h"

namespace crashnote {

namespace {

struct HelperStart {
  void *(*routine)(void *);
  void *argument;
};

void *helperTrampoline(void *raw) {
  HelperStart start = *static_cast<HelperStart *>(raw);
  delete static_cast<HelperStart *>(raw);
  markReporterThread();
  void *result = start.routine(start.argument);
  ThreadRegistry::instance().remove(currentThreadId());
  return result;
}

}  // namespace

bool startReporterThread(pthread_t &thread, void *(*routine)(void *), void *argument) {
  // Heap-allocated to outlive this call; the trampoline copies and frees it, and a failed create
  // frees it here.
  auto *start = new HelperStart{routine, argument};
  if (realPthreadCreate()(&thread, nullptr, &helperTrampoline, start) != 0) {
    delete start;
    return false;
  }
  return true;
}

}  // namespace crashnote
