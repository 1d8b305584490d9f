#pragma once

// Runs a program the reporter needs (the e-mail client, the "mailto:"
// handler) and waits for it to end. It is found on PATH and gets the
// environment the reporter gives every process it starts (no report, no
// password of the options).

#include "src/crashreport/config/option_values.h"

#include <optional>
#include <string>
#include <vector>

namespace crashnote::send {

struct ChildEnd {
  int startError = 0;           // errno when it could not be started
  std::optional<int> exitCode;  // when it ended normally
  bool waited = false;          // the wait for its end succeeded
};

ChildEnd runToEnd(const std::vector<std::string> &arguments, const OptionValues &options);

}  // namespace crashnote::send
