/*
 * Gives the CRASHNOTE_CA_FILE variable's value as a file name, or nothing when unset or empty.
 */
#include "src/crashreport/send/trusted_certificates.h"

#include <cstdlib>

namespace crashnote::send {

std::optional<std::string> testCaFile() {
  const char *file = std::getenv("CRASHNOTE_CA_FILE");
  if (!file || !*file) return std::nullopt;
  return std::string(file);
}

}  // namespace crashnote::send
