#pragma once

// Finds the mail exchanger of an address's domain by asking the DNS servers
// over UDP.

#include <string>

namespace crashnote::send::smtp {

// The exchange name; ECrashNoteSocketError "Cannot resolve the "<domain>"
// MX record." when no server names one.
std::string resolveMailExchanger(const std::string &address, int timeoutMs);

}  // namespace crashnote::send::smtp
