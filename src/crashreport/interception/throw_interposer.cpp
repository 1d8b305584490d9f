// Raise recording, by standing in front of __cxa_throw.

#include "src/crashreport/state/interception_state.h"
#include "src/crashreport/state/raise_record.h"
#include "src/crashreport/state/real_functions.h"

#include <cstdint>
#include <dlfcn.h>

extern "C" void CrashNote_CallGeneralRaise(std::uint32_t, std::uint32_t, std::uint32_t, void *, const std::uintptr_t *);

namespace crashnote {

namespace {

using GeneralRaiseRecorder = void (*)(const void *object, std::uint64_t address);

// The program's recorder when this module is a library whose reporter
// does not intercept; null otherwise.
GeneralRaiseRecorder programGeneralRaise() {
  static const GeneralRaiseRecorder recorder = []() -> GeneralRaiseRecorder {
    using Entry = void (*)(std::uint32_t, std::uint32_t, std::uint32_t, void *, const std::uintptr_t *);
    void *program = ::dlopen(nullptr, RTLD_LAZY | RTLD_NOLOAD);
    if (!program) return nullptr;
    static Entry entry = reinterpret_cast<Entry>(::dlsym(program, "CrashNote_CallGeneralRaise"));
    ::dlclose(program);
    // In the program file itself the entry point is our own.
    if (!entry || entry == &CrashNote_CallGeneralRaise) return nullptr;
    return [](const void *object, std::uint64_t address) {
      const std::uintptr_t arguments[2] = {reinterpret_cast<std::uintptr_t>(object), address};
      entry(0x0EEDFADE, 0, 2, nullptr, arguments);
    };
  }();
  return recorder;
}

}  // namespace

}  // namespace crashnote

// Referenced by the link options so that this file is linked in even when
// another library (a sanitizer) already offers __cxa_throw.
extern "C" const int crashnote_throw_interposer = 1;

// Every C++ raise passes here: record where it came from, then raise.
extern "C" [[noreturn]] void __cxa_throw(void *object, void *type, void (*destructor)(void *)) {
  if (!crashnote::InsideReporter::active()) {
    // The call instruction is 5 bytes before the return address.
    auto address = reinterpret_cast<std::uint64_t>(__builtin_return_address(0)) - 5;
    if (crashnote::isIntercepting())
      crashnote::recordRaise(object, address);
    else if (auto programRecorder = crashnote::programGeneralRaise())
      // A library's reporter hands its raises to the program's.
      programRecorder(object, address);
  }
  crashnote::realCxaThrow()(object, type, destructor);
  __builtin_unreachable();
}
