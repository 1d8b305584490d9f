#pragma once

#include "src/crashreport/processing/processing_context.h"

namespace crashnote::qt {

// The program's top-level windows, its active window, the focused control
// and the mouse position, in device pixels; call on the GUI thread.
WindowLayout readWindowLayout();

}  // namespace crashnote::qt
