#pragma once

// The screenshot's part in processing: taken right after the exception's
// notification event, kept until the end of processing.

#include "src/crashreport/processing/processing_context.h"
#include "src/crashreport/send/screenshot/rgb_image.h"

namespace crashnote::send {

// Takes the screenshot the options ask for and keeps it: in the capture
// process when it is beside the program (always for a fatal signal), else
// here. Nothing is taken when the options never attach a screenshot, or
// when the program's GUI is not on the X server.
void captureInto(ProcessingContext &context);

// The kept screenshot; a null image when none was taken. Valid until
// freeCapture(); processing, which alone calls these, runs one exception
// at a time.
const RgbImage &capturedScreen();

void freeCapture();

}  // namespace crashnote::send
