/*
 * Builds the message of a reporter failure and throws it; an empty message is replaced by "General
 * internal error.".
 */
#include "src/crashreport/state/critical_error.h"

#include "src/crashreport/exceptions/exceptions.h"

namespace crashnote {

void raiseCriticalError(const std::string &section, const std::string &message) {
  throw ECrashNoteCritical("Critical error at: \"" + section + "\"\r\nError: \"" +
                           (message.empty() ? std::string("General internal error.") : message) + "\".");
}

}  // namespace crashnote
