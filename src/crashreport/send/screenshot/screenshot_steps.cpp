#include "src/crashreport/send/screenshot/screenshot_steps.h"

#include "src/crashreport/processing/environment.h"
#include "src/crashreport/send/screenshot/capture_process.h"
#include "src/crashreport/send/screenshot/screen_capture.h"

#include <unistd.h>

namespace crashnote::send {

namespace {

CaptureRequest requestFor(const ProcessingContext &context) {
  CaptureRequest request;
  request.foregroundOnly = context.options.sendFlags & flags::sendForegroundWindowOnly;
  request.layout = context.screen.windows;
  request.processId = ::getpid();
  return request;
}

}  // namespace

RgbImage takeScreenshot(const ProcessingContext &context) {
  if (!(context.options.sendFlags & flags::sendScreenshot) || context.screen.guiNotOnX) return {};
  const CaptureRequest request = requestFor(context);
  // Any thread of the program may be stopped by now, holding a lock of the
  // C library that connecting to the X server needs: the capture process is
  // safe always, and the only way after a fatal signal.
  if (context.exception.origin == ExceptionOrigin::FatalSignal || captureProcessPresent())
    return captureInCaptureProcess(request, startableEnvironment(context.options).data());
  return captureScreen(request);
}

}  // namespace crashnote::send
