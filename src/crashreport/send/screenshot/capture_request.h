#pragma once

// What a screenshot shows: the program's windows or the foreground window,
// the focus frame and the mouse.

#include "src/crashreport/processing/processing_context.h"

#include <optional>
#include <sys/types.h>

namespace crashnote::send {

struct CaptureRequest {
  bool foregroundOnly = false;
  // Read from the program's GUI when the exception was recorded; absent
  // when the GUI could not be read, and then taken from the X server, which
  // knows the windows of processId.
  std::optional<WindowLayout> layout;
  pid_t processId = 0;
};

}  // namespace crashnote::send
