#pragma once

#include <string>
#include <vector>

namespace crashnote::send {

// The addresses of a recipients option: split at "," and ";", trimmed,
// empty ones left out.
std::vector<std::string> recipientList(const std::string &recipients);

}  // namespace crashnote::send
