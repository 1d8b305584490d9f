#pragma once

// The ASCII text of pages, headers and names, read the same whatever the
// locale: lower-cased letters, and blanks around a value.

#include <algorithm>
#include <string>
#include <string_view>

namespace crashnote::send::trackers {

inline char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

inline std::string loweredAscii(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), lowerAscii);
  return result;
}

inline bool isAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

inline std::string trimmedAscii(std::string_view text) {
  while (!text.empty() && isAsciiBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isAsciiBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace crashnote::send::trackers
