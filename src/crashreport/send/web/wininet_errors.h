#pragma once

// The Internet error codes and texts that users and support know from the
// reporter's other platforms (WinInet's), for the failures of curl.

#include <string>

namespace crashnote::send::web {

struct InternetError {
  int code = 0;  // WinInet's code, else curl's own
  std::string description;
};

// The code and description for a failed curl call: WinInet's where one
// fits, else curl's code with its text.
InternetError internetErrorFor(int curlCode, const std::string &curlText);

// WinInet's description of one of its codes; empty for others.
std::string winInetDescription(int code);

}  // namespace crashnote::send::web
