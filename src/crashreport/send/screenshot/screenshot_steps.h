#pragma once

// The screenshot's part in processing, taken right after the exception's
// notification event.

#include "src/crashreport/processing/processing_context.h"
#include "src/crashreport/send/screenshot/rgb_image.h"

namespace crashnote::send {

// The screenshot the options ask for: taken in the capture process when it
// is beside the program (always for a fatal signal), else here. A null
// image when the options never attach a screenshot, or when the program's
// GUI is not on the X server.
RgbImage takeScreenshot(const ProcessingContext &context);

}  // namespace crashnote::send
