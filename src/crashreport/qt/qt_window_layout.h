#pragma once

#include "src/crashreport/processing/processing_context.h"

namespace crashnote::qt {

// The program's top-level windows, its active window, the focused control
// and the mouse position, in device pixels. Call on the GUI thread, or on a
// thread that holds it stopped (then without the mouse position).
WindowLayout readWindowLayout();

}  // namespace crashnote::qt
