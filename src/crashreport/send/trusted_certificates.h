#pragma once

// Whom the deliveries' TLS connections trust. Certificates and host names
// are always verified: against the system's store, or, for tests, against
// the PEM file named by CRASHNOTE_CA_FILE alone.

#include <optional>
#include <string>

namespace crashnote::send {

std::optional<std::string> testCaFile();

}  // namespace crashnote::send
