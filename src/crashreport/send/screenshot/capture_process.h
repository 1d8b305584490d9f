#pragma once

// Takes the screenshot in a process of its own, for a fatal signal: the
// failing thread may have died holding a lock of the C library (the stream
// list, the loader) that connecting to the X server would wait for, and the
// screenshot comes before the report is saved. The process is the
// executable "crashnote_capture_process" next to the program file.

#include "src/crashreport/send/screenshot/capture_request.h"
#include "src/crashreport/send/screenshot/rgb_image.h"

#include <chrono>
#include <string>

namespace crashnote::send {

inline constexpr const char *kCaptureProcessName = "crashnote_capture_process";
// A capture process that has not answered by then is ended.
inline constexpr std::chrono::seconds kCaptureProcessTime{15};

std::string captureProcessPath();
// Whether it is there and executable.
bool captureProcessPresent();

// A null image without $DISPLAY, and when the process is missing (said in
// one line on standard error), fails, answers damaged data or takes too
// long. The environment is the one to start it with (null-terminated).
RgbImage captureInCaptureProcess(const CaptureRequest &request, char *const environment[]);

}  // namespace crashnote::send
