/*
 * Records the reporter's own failures. Step warnings go to standard error, and the latest one is
 * kept under a mutex for lastWarning. A failure of processing itself leaves a crash note beside
 * the program file, written only while a tracer is attached. After writing the note, the
 * registered offer callback receives the note's path and the failure message. describeFailure
 * supplies the class, message and address that both paths print.
 */
#include "src/crashreport/processing/internal_failure.h"

#include "src/crashreport/modules/program_file.h"
#include "src/crashreport/report/modules/module_map.h"
#include "src/crashreport/state/caught_exception.h"
#include "src/crashreport/state/error_output.h"
#include "src/crashreport/state/raise_record.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sys/utsname.h>

namespace crashnote {

namespace {

// Shared by reportWarning, reportWarningText, lastWarning and clearLastWarning; only the latest
// warning is kept.
std::mutex warningMutex;
LastWarning last;

std::string hex(std::uint64_t value) {
  char text[24];
  // Always sixteen upper-case hex digits, zero-padded; 24 bytes leave room for the terminating
  // zero.
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(value));
  return text;
}

struct FailureFacts {
  std::string className;
  std::string message;
  std::uint64_t address = 0;
  bool isObject = false;
};

FailureFacts describeFailure(std::exception_ptr error) {
  FailureFacts facts;
  CaughtException e = describeException(error);
  facts.className = e.className;
  // A message present marks an exception object; without one the failure is reported as a general
  // error.
  facts.isObject = e.message.has_value();
  facts.message = e.message.value_or("");
  facts.address = e.address;
  // The address recorded at the raise, when one is found for this exception, replaces the address
  // the description gave.
  if (auto raise = findRaise(e.identity())) facts.address = raise->address;
  return facts;
}

std::string operatingSystem() {
  utsname u{};
  // System name and release joined by a space; empty when uname fails.
  return ::uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : std::string();
}

std::string codeBytes(std::uint64_t address) {
  std::string bytes;
  char module[4096];
  // Only code of a loaded module is read: a fault may have jumped anywhere.
  if (!address || !report::modulePathAt(address, module, sizeof module)) return bytes;
  const auto *code = reinterpret_cast<const unsigned char *>(address);
  // The 32 bytes starting at the address, each written as '$', two hex digits and a space.
  for (int i = 0; i < 32; ++i) {
    char text[8];
    std::snprintf(text, sizeof text, "$%02X ", code[i]);
    bytes += text;
  }
  return bytes;
}

}  // namespace

void reportWarningText(TCrashNoteErrorCode code, const std::string &message) {
  {
    std::lock_guard lock(warningMutex);
    // The stored message is the bare text, without the warning line's prefix.
    last = {code, message};
  }
  writeErrorLine(std::string("[WARNING] - Code: ") + errorCodeName(code) + " - Address: " + hex(0) + " - Message: \"" +
                 message + "\"");
}

void reportWarning(TCrashNoteErrorCode code, const std::string &stepName, std::exception_ptr error) {
  FailureFacts facts = describeFailure(error);
  // Example: an object with message "disk full" in step "Log" gives "[Log] disk full"; an unknown
  // throw gives "General 'Log' error.".
  std::string message = facts.isObject ? "[" + stepName + "] " + facts.message : "General '" + stepName + "' error.";
  {
    std::lock_guard lock(warningMutex);
    last = {code, message};
  }
  writeErrorLine(std::string("[WARNING] - Code: ") + errorCodeName(code) + " - Address: " + hex(facts.address) +
                 " - Message: \"" + message + "\"");
}

LastWarning lastWarning() {
  std::lock_guard lock(warningMutex);
  return last;
}

void clearLastWarning() {
  std::lock_guard lock(warningMutex);
  last = {};
}

bool debuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("TracerPid:", 0) == 0) return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
  return false;
}

namespace {
std::mutex offerMutex;
InternalNoteOffer noteOffer;
}  // namespace

void setInternalNoteOffer(InternalNoteOffer offer) {
  std::lock_guard lock(offerMutex);
  noteOffer = std::move(offer);
}

void reportInternalFailure(int step, const std::string &lastExceptionClass, std::exception_ptr error) {
  // Without a debugger the failure is dropped silently: no error line and no note.
  if (!debuggerAttached()) return;
  FailureFacts facts = describeFailure(error);
  writeErrorLine("[ERROR] - Section: " + std::to_string(step) + " - Address: " + hex(facts.address) + " - Message: \"" +
                 facts.message + "\"");

  std::string path = programPath();
  auto dot = path.rfind('.');
  // A dot before the last slash belongs to a folder name and is ignored. "/opt/app/run.bin"
  // becomes "/opt/app/run.log", while "/opt/app.d/run" becomes "/opt/app.d/run.log".
  if (dot == std::string::npos || dot < path.rfind('/')) dot = path.size();
  // Truncating keeps only the latest failure in the note.
  std::ofstream note(path.substr(0, dot) + ".log", std::ios::trunc);
  std::time_t now = std::time(nullptr);
  char date[64];
  std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S %z", std::localtime(&now));
  std::string stack;
  for (std::uint64_t address : captureStack(1)) stack += hex(address) + " ";
  note << "Version   : 6.0.6\r\n"
       << "Date      : " << date << "\r\n"
       << "OS        : " << operatingSystem() << "\r\n"
       << "RAD       : none (built with the GNU C++ compiler)\r\n"
       << "Dump      : " << codeBytes(facts.address) << "\r\n"
       << "Section   : " << step << "\r\n"
       << "LastExcept: " << lastExceptionClass << "\r\n"
       << "Address   : " << hex(facts.address) << "\r\n"
       << "Exception : " << facts.className << "\r\n"
       << "Message   : " << facts.message << "\r\n"
       << "Call Stack: " << stack << "\r\n";
  note.close();
  InternalNoteOffer offer;
  {
    std::lock_guard lock(offerMutex);
    // The callback is copied under the lock and called outside it, so it may itself call
    // setInternalNoteOffer without deadlocking.
    offer = noteOffer;
  }
  if (offer) offer(path.substr(0, dot) + ".log", facts.message);
}

}  // namespace crashnote
