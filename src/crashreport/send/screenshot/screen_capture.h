#pragma once

// The screenshot taken when an exception is processed.

#include "src/crashreport/send/screenshot/capture_request.h"
#include "src/crashreport/send/screenshot/rgb_image.h"

namespace crashnote::send {

// Grabs, over a connection of its own to $DISPLAY, the foreground window or
// the monitors holding the program's windows, with the focus frame and the
// mouse cursor drawn in. A null image without a display.
RgbImage captureScreen(const CaptureRequest &request);

}  // namespace crashnote::send
