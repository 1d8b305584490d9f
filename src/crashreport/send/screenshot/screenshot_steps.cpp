#include "src/crashreport/send/screenshot/screenshot_steps.h"

#include "src/crashreport/processing/environment.h"
#include "src/crashreport/send/screenshot/capture_process.h"
#include "src/crashreport/send/screenshot/screen_capture.h"

#include <unistd.h>

namespace crashnote::send {

namespace {

RgbImage kept;

CaptureRequest requestFor(const ProcessingContext &context) {
  CaptureRequest request;
  request.foregroundOnly = context.options.sendFlags & flags::sendScreenshotForegroundOnly;
  request.layout = context.screen.windows;
  request.processId = ::getpid();
  return request;
}

}  // namespace

void captureInto(ProcessingContext &context) {
  freeCapture();
  if (!(context.options.sendFlags & flags::sendScreenshot) || context.screen.guiNotOnX) return;
  const CaptureRequest request = requestFor(context);
  // Any thread of the program may be stopped by now, holding a lock of the
  // C library that connecting to the X server needs: the capture process is
  // safe always, and the only way after a fatal signal.
  if (context.exception.origin == ExceptionOrigin::FatalSignal || captureProcessPresent())
    kept = captureInCaptureProcess(request, startableEnvironment(context.options).data());
  else
    kept = captureScreen(request);
}

const RgbImage &capturedScreen() { return kept; }

void freeCapture() { kept = RgbImage{}; }

}  // namespace crashnote::send
