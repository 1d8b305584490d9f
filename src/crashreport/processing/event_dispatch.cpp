/*
 * Runs each reporter event through a fixed chain and leaves the combined answer in the caller's
 * out-parameter. Every dispatch function first sets a default for that answer. It then calls the
 * matching entry point exported by the faulting module when that module is not this one. Finally
 * it runs this module's handlers: components newest first, then the global set. Each handler sees
 * the value left by the one before it and may change it, so the last handler to write decides. The
 * runOwn functions are the same chain without the foreign step.
 */
#include "src/crashreport/processing/event_dispatch.h"

#include "src/crashreport/processing/component.h"
#include "src/crashreport/report/modules/exported_symbol.h"
#include "src/crashreport/report/modules/module_map.h"

#include <cstring>

namespace crashnote {

namespace {

// Every event set of this module in dispatch order.
std::vector<TCrashNoteEvents> ownHandlers() {
  // These are copies of the event sets, so handlers run without holding the list's lock, and
  // components created or destroyed meanwhile do not disturb the loop.
  auto handlers = TCrashNoteList::instance().newestFirst();
  handlers.push_back(globalHandlers());
  return handlers;
}

// The named entry point of the module holding the exception address, when
// that module is not this one and exports it.
void *foreignEntryPoint(const TCrashNoteExceptionRecord &record, const char *name) {
  auto &modules = report::ModuleMap::instance();
  // Two lookups name the same module only when both load bias and path match.
  auto sameModule = [](const report::LoadedModule &a, const report::LoadedModule &b) {
    return a.loadBias == b.loadBias && a.path == b.path;
  };
  // An exception address of zero skips the module lookup, so no foreign entry point is called.
  auto where = record.exceptionAddress ? modules.moduleAt(record.exceptionAddress) : std::nullopt;
  // The module holding this very function is the reporter's own module.
  auto self = modules.moduleAt(reinterpret_cast<std::uint64_t>(&foreignEntryPoint));
  // When either lookup fails, or the exception happened here, only the own handlers run.
  if (!where || !self || sameModule(*where, *self)) return nullptr;
  // Not dlsym: the failure may have happened inside the loader, holding its lock.
  const auto entry = report::exportedSymbol(where->loadBias, name);
  // The symbol value is taken as an absolute address and cast to the caller's entry type.
  return entry ? reinterpret_cast<void *>(*entry) : nullptr;
}

using NotifyEntry = void (*)(TCrashNoteExceptionRecord *, bool *);
using ActionEntry = void (*)(TCrashNoteExceptionRecord *, int, bool *);
using ListEntry = void (*)(TCrashNoteExceptionRecord *, StringList *);

}  // namespace

void runOwnExceptionNotify(TCrashNoteExceptionRecord &record, bool handledException, bool &handled) {
  for (auto &h : ownHandlers()) {
    // One set carries separate handlers for handled and unhandled exceptions; only the one
    // matching the flag runs.
    auto &event = handledException ? h.OnHandledExceptionNotify : h.OnExceptionNotify;
    if (event) event(record, handled);
  }
}

void runOwnAction(TCrashNoteExceptionRecord &record, TCrashNoteActionType action, bool &execute) {
  for (auto &h : ownHandlers())
    if (h.OnExceptionActionNotify) h.OnExceptionActionNotify(record, action, execute);
}

void runOwnError(TCrashNoteExceptionRecord &record, TCrashNoteActionType action, bool &retry) {
  for (auto &h : ownHandlers())
    if (h.OnExceptionErrorNotify) h.OnExceptionErrorNotify(record, action, retry);
}

void runOwnList(TCrashNoteExceptionRecord &record, StringList &list,
                TCustomDataRequestNotify TCrashNoteEvents::*event) {
  // The three list events share one std::function type, so one pointer to member serves custom
  // data, attached files and web fields.
  for (auto &h : ownHandlers())
    if (h.*event) (h.*event)(record, list);
}

void runOwnCustomButton(TCrashNoteExceptionRecord &record, bool &closeDialog) {
  for (auto &h : ownHandlers())
    if (h.OnCustomButtonClickNotify) h.OnCustomButtonClickNotify(record, closeDialog);
}

void runOwnPasswordRequest(TCrashNoteExceptionRecord *record, std::string &password) {
  for (auto &h : ownHandlers())
    if (h.OnPasswordRequest) h.OnPasswordRequest(record, password);
}

void dispatchExceptionNotify(TCrashNoteExceptionRecord &record, bool handledException, bool &handled) {
  // Without any handler the exception counts as handled.
  handled = true;
  const char *name = handledException ? "CrashNote_HandledExceptionNotifyEvent" : "CrashNote_ExceptionNotifyEvent";
  if (auto entry = reinterpret_cast<NotifyEntry>(foreignEntryPoint(record, name))) entry(&record, &handled);
  runOwnExceptionNotify(record, handledException, handled);
}

void dispatchAction(TCrashNoteExceptionRecord &record, TCrashNoteActionType action, bool &execute) {
  // Without any handler the action goes ahead.
  execute = true;
  if (auto entry = reinterpret_cast<ActionEntry>(foreignEntryPoint(record, "CrashNote_ExceptionActionNotifyEvent")))
    entry(&record, action, &execute);
  runOwnAction(record, action, execute);
}

void dispatchError(TCrashNoteExceptionRecord &record, TCrashNoteActionType action, bool &retry) {
  // Without any handler a failed action is not retried.
  retry = false;
  if (auto entry = reinterpret_cast<ActionEntry>(foreignEntryPoint(record, "CrashNote_ExceptionErrorNotifyEvent")))
    entry(&record, action, &retry);
  runOwnError(record, action, retry);
}

void dispatchCustomData(TCrashNoteExceptionRecord &record, StringList &fields) {
  // Custom data starts empty each time, so fields from an earlier exception never carry over.
  fields.clear();
  if (auto entry = reinterpret_cast<ListEntry>(foreignEntryPoint(record, "CrashNote_CustomDataRequestEventEx")))
    entry(&record, &fields);
  runOwnList(record, fields, &TCrashNoteEvents::OnCustomDataRequest);
}

void dispatchAttachedFiles(TCrashNoteExceptionRecord &record, StringList &files) {
  // The list arrives filled with the attachments; handlers change it.
  if (auto entry = reinterpret_cast<ListEntry>(foreignEntryPoint(record, "CrashNote_AttachedFilesRequestEvent")))
    entry(&record, &files);
  runOwnList(record, files, &TCrashNoteEvents::OnAttachedFilesRequest);
}

void dispatchCustomWebFields(TCrashNoteExceptionRecord &record, StringList &fields) {
  fields.clear();
  if (auto entry = reinterpret_cast<ListEntry>(foreignEntryPoint(record, "CrashNote_CustomWebFieldsRequestEvent")))
    entry(&record, &fields);
  runOwnList(record, fields, &TCrashNoteEvents::OnCustomWebFieldsRequest);
}

void dispatchCustomButton(TCrashNoteExceptionRecord &record, bool &closeDialog) {
  // Without any handler the dialog stays open after the custom button.
  closeDialog = false;
  if (auto entry = reinterpret_cast<NotifyEntry>(foreignEntryPoint(record, "CrashNote_CustomButtonClickEvent")))
    entry(&record, &closeDialog);
  runOwnCustomButton(record, closeDialog);
}

void dispatchPasswordRequest(TCrashNoteExceptionRecord *record, std::string &password) {
  using PasswordEntry = void (*)(TCrashNoteExceptionRecord *, char *, int);
  // The foreign entry point needs a record to find the faulting module; with a null record only
  // the own handlers run, and they receive the null.
  if (record) {
    if (auto entry = reinterpret_cast<PasswordEntry>(foreignEntryPoint(*record, "CrashNote_PasswordRequestEventEx"))) {
      char buffer[256] = {};
      // One byte less than the buffer is passed as the length, so the last zero byte is never
      // overwritten and the copy below always ends.
      entry(record, buffer, sizeof buffer - 1);
      password = buffer;
    }
  }
  // Own handlers see the password the foreign one wrote and may replace it.
  runOwnPasswordRequest(record, password);
}

TCrashNoteEvents &globalHandlers() {
  // A function-local static, so the set exists on first use from any module code.
  static TCrashNoteEvents handlers;
  return handlers;
}

const char *errorCodeName(TCrashNoteErrorCode code) {
  static const char *const names[] = {
      "eeNone",           "eeShowError",    "eeLogError",      "eeEmailMAPIError", "eeEmailShellError",
      "eeEmailSMTPError", "eeWebHTTPError", "eeWebHTTPSError", "eeWebFTPError",    "eeWebTrakerError"};
  // The names follow the enum's order; a code past the last entry gives "eeNone".
  return code < std::size(names) ? names[code] : "eeNone";
}

}  // namespace crashnote
