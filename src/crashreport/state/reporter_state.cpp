/*
 * Holds the single lazily built Reporter, and tells whether its own code lies in the program.
 */
#include "src/crashreport/state/reporter_state.h"

namespace crashnote {

Reporter &Reporter::instance() {
  static Reporter reporter;
  return reporter;
}

bool Reporter::isProgramModule() { return isInProgram(reinterpret_cast<std::uint64_t>(&Reporter::instance)); }

}  // namespace crashnote
