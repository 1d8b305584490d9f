#pragma once

// A symbol that a loaded module defines and exports, found in its dynamic
// symbol table in memory. Unlike dlsym it never waits for the dynamic
// loader's lock, which a failing thread may hold for good.

#include <cstdint>
#include <optional>

namespace crashnote::report {

// The address of the symbol in the module loaded with this load bias.
std::optional<std::uint64_t> exportedSymbol(std::uint64_t loadBias, const char *name);

}  // namespace crashnote::report
