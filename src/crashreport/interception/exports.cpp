// Entry points exported by the program file, through which modules that each
// carry a reporter cooperate in one process. `exceptionObject` is always a
// pointer to a std::exception_ptr.

#include "src/crashreport/interception/exports.h"

#include "src/crashreport/processing/event_dispatch.h"
#include "src/crashreport/processing/processing.h"
#include "src/crashreport/state/caught_exception.h"
#include "src/crashreport/state/raise_record.h"
#include "src/crashreport/state/reporter_state.h"
#include "src/crashreport/state/signal_exception.h"
#include "src/crashreport/threads/thread_registry.h"

#include <cstring>
#include <dlfcn.h>

namespace crashnote {

namespace {

using ExceptionManagerFn = bool (*)(const void *, void *, std::uint8_t, void *);

// The program file's ExceptionManager when it is not this module's own.
ExceptionManagerFn programExceptionManager() {
  // Null when this module is the program module, so the program's own ExceptionManager never
  // forwards to itself.
  if (Reporter::isProgramModule()) return nullptr;
  // With a null name and RTLD_NOLOAD, this only yields a handle to the already loaded program
  // file; on failure this module handles the exception itself.
  void *program = ::dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
  if (!program) return nullptr;
  auto entry = reinterpret_cast<ExceptionManagerFn>(::dlsym(program, "ExceptionManager"));
  ::dlclose(program);
  // If the lookup resolves to this module's own function, forwarding would recurse, so null is
  // returned and the exception is processed here.
  return entry == &ExceptionManager ? nullptr : entry;
}

// Values 1 and 2 match HandlerKind::Framework and HandlerKind::WebRequest; any other value, 0
// included, counts as General.
ExceptionOrigin originOf(std::uint8_t kind) {
  switch (kind) {
    case 1: return ExceptionOrigin::FrameworkHandler;
    case 2: return ExceptionOrigin::WebHandler;
    default: return ExceptionOrigin::General;
  }
}

// The layout that callers of the thread entry points pass by pointer; its pointer fields are
// widened to 64-bit integers in the ThreadRecord.
struct CrashNoteThreadDescription {
  std::uint64_t threadId;
  pthread_t handle;
  void *routine;
  void *parameter;
  std::uint64_t stackTop;
};

// Owns the object last returned on this thread; the next call replaces it and releases the
// previous one, which bounds the returned pointer's life.
thread_local std::shared_ptr<const std::exception> lastSignalObject;

}  // namespace

// Goes through ExceptionManager, so when another module is the program file, that module's
// reporter does the processing.
bool handleException(std::exception_ptr exception, HandlerKind kind) {
  return ExceptionManager(&exception, nullptr, static_cast<std::uint8_t>(kind), nullptr);
}

}  // namespace crashnote

using namespace crashnote;

extern "C" {

bool ExceptionManager(const void *exceptionObject, void *exceptionAddress, std::uint8_t kind, void *callingModule) {
  if (auto forward = programExceptionManager()) return forward(exceptionObject, exceptionAddress, kind, callingModule);
  // A null object gives nothing to report; true lets the caller run its standard handling.
  if (!exceptionObject) return true;
  CaughtException e = describeException(*static_cast<const std::exception_ptr *>(exceptionObject));
  e.origin = originOf(kind);
  // A recorded raise of the same exception gives the address and stack where it was thrown rather
  // than where it was caught.
  if (auto raise = findRaise(e.identity())) {
    e.address = raise->address;
    e.raiseStack = raise->stack;
  }
  // An explicit address from the caller overrides the recorded raise address; the raise stack is
  // kept.
  if (exceptionAddress) e.address = reinterpret_cast<std::uint64_t>(exceptionAddress);
  return processException(e) == ProcessResult::RunStandardHandling;
}

void CrashNote_CallCreateThread(const CrashNoteThreadDescription *description) {
  if (!description) return;
  ThreadRecord record;
  record.threadId = description->threadId;
  record.handle = description->handle;
  record.routine = reinterpret_cast<std::uint64_t>(description->routine);
  record.parameter = reinterpret_cast<std::uint64_t>(description->parameter);
  record.stackTop = description->stackTop;
  // The stack is taken on the creating thread, so the record shows where the thread was started.
  record.creationStack = captureStack(1);
  ThreadRegistry::instance().add(std::move(record));
}

void CrashNote_CallResumeThread(std::uint64_t threadId, const CrashNoteThreadDescription *description) {
  // An unregistered thread that comes with a description is added first, so marking it resumed
  // does not miss a thread created outside the create hook.
  if (description && !ThreadRegistry::instance().find(threadId)) CrashNote_CallCreateThread(description);
  ThreadRegistry::instance().markResumed(threadId);
}

// Must run on the exiting thread itself, since the record is found by the caller's own id.
void CrashNote_CallExitThread() { ThreadRegistry::instance().remove(currentThreadId()); }

// Returns the exception object of the fatal signal; it stays valid until
// the next call on the same thread.
const std::exception *CrashNote_CallExceptObject(const siginfo_t *info, const ucontext_t *context, bool) {
  // Both info and context are needed to build the object; the third argument is ignored.
  if (!info || !context) return nullptr;
  lastSignalObject = exceptionForSignal(*info, *context);
  return lastSignalObject.get();
}

void CrashNote_CallGeneralRaise(std::uint32_t, std::uint32_t, std::uint32_t argumentCount, void *,
                                const std::uintptr_t *arguments) {
  // Arguments: the raised object, then the raise address.
  if (arguments && argumentCount >= 2) recordRaise(reinterpret_cast<const void *>(arguments[0]), arguments[1]);
}

// The notify entry points pass the out-flag by reference, so the handlers write their verdict
// back; a null pointer skips them and leaves the caller's value unchanged.
void CrashNote_ExceptionNotifyEvent(TCrashNoteExceptionRecord *record, bool *handled) {
  if (record && handled) runOwnExceptionNotify(*record, false, *handled);
}

void CrashNote_HandledExceptionNotifyEvent(TCrashNoteExceptionRecord *record, bool *handled) {
  if (record && handled) runOwnExceptionNotify(*record, true, *handled);
}

// The int is cast directly, so callers must pass a TCrashNoteActionType value.
void CrashNote_ExceptionActionNotifyEvent(TCrashNoteExceptionRecord *record, int action, bool *execute) {
  if (record && execute) runOwnAction(*record, static_cast<TCrashNoteActionType>(action), *execute);
}

void CrashNote_ExceptionErrorNotifyEvent(TCrashNoteExceptionRecord *record, int action, bool *retry) {
  if (record && retry) runOwnError(*record, static_cast<TCrashNoteActionType>(action), *retry);
}

// Copies at most maxLength characters back and adds a terminating zero; a null buffer or a length
// of zero or less leaves the buffer untouched.
static void copyPassword(const std::string &password, char *out, int maxLength) {
  if (!out || maxLength <= 0) return;
  std::size_t n = std::min<std::size_t>(password.size(), static_cast<std::size_t>(maxLength));
  std::memcpy(out, password.data(), n);
  out[n] = '\0';
}

void CrashNote_PasswordRequestEvent(char *password, int maxLength) {
  // The caller's current text goes in, so a handler can keep it or replace it; with a null buffer
  // it starts empty and nothing is copied back.
  std::string value = password ? password : "";
  runOwnPasswordRequest(nullptr, value);
  copyPassword(value, password, maxLength);
}

void CrashNote_PasswordRequestEventEx(TCrashNoteExceptionRecord *record, char *password, int maxLength) {
  std::string value = password ? password : "";
  runOwnPasswordRequest(record, value);
  copyPassword(value, password, maxLength);
}

// The three list requests differ only in the TCrashNoteEvents member invoked; each fills the
// caller's list in place.
void CrashNote_CustomDataRequestEventEx(TCrashNoteExceptionRecord *record, StringList *fields) {
  if (record && fields) runOwnList(*record, *fields, &TCrashNoteEvents::OnCustomDataRequest);
}

void CrashNote_AttachedFilesRequestEvent(TCrashNoteExceptionRecord *record, StringList *files) {
  if (record && files) runOwnList(*record, *files, &TCrashNoteEvents::OnAttachedFilesRequest);
}

void CrashNote_CustomWebFieldsRequestEvent(TCrashNoteExceptionRecord *record, StringList *fields) {
  if (record && fields) runOwnList(*record, *fields, &TCrashNoteEvents::OnCustomWebFieldsRequest);
}

void CrashNote_CustomButtonClickEvent(TCrashNoteExceptionRecord *record, bool *closeDialog) {
  if (record && closeDialog) runOwnCustomButton(*record, *closeDialog);
}

}  // extern "C"
