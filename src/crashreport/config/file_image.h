#pragma once

// A module file mapped read-only for the length of one look at it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace crashnote {

// Calls use with the whole file; false (use not called) when the file cannot
// be opened, is empty or cannot be mapped.
bool withFileImage(const std::string &file, const std::function<void(std::span<const std::uint8_t>)> &use);

}  // namespace crashnote
