#pragma once

// Ending or restarting the program at the end of processing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crashnote {

enum class TerminationKind : std::uint8_t { None = 0, Terminate = 1, Restart = 2 };

// Starts the program file again with these arguments (argv[0] included) in
// the folder, as a new process group. Returns 0 when it started, else the
// error number of the failed start.
int startNewInstance(const std::vector<std::string> &arguments, const std::string &folder);

// Restarts when asked, then ends the process with exit code 1. A restart
// that cannot start is told in one warning line on standard error and
// handed to noteFailure, for the log, before the process ends.
[[noreturn]] void carryOutTermination(TerminationKind kind,
                                      const std::function<void(const std::string &failure)> &noteFailure);

}  // namespace crashnote
