/*
 * Takes the screenshot over a new X connection. It picks the area, grabs its pixels, and draws the
 * focus frame and the cursor into them. A window layout or cursor position already held in the
 * request takes the place of reading it from the server.
 */
#include "src/crashreport/send/screenshot/screen_capture.h"

#include "src/crashreport/send/screenshot/capture_drawing.h"
#include "src/crashreport/send/screenshot/capture_geometry.h"
#include "src/crashreport/send/screenshot/x_screen_reads.h"

namespace crashnote::send {

namespace {

// When there is no front window, or one wholly off the desktop, the area falls back to the
// monitors holding the program's windows.
QRect areaToCapture(XConnection &x, const CaptureRequest &request, const WindowLayout &layout) {
  if (request.foregroundOnly) {
    // The program's own active window, else whatever window is in front.
    const std::optional<QRect> foreground = layout.activeWindow ? layout.activeWindow : readForegroundWindow(x);
    if (foreground && !(*foreground & x.desktop()).isEmpty()) return *foreground & x.desktop();
  }
  return programWindowsArea(layout.topLevelWindows, readMonitors(x), x.desktop());
}

}  // namespace

RgbImage captureScreen(const CaptureRequest &request) {
  XConnection x;
  if (!x.isOpen()) return {};
  const WindowLayout layout = request.layout ? *request.layout : readWindowsOf(x, request.processId);
  const QRect area = areaToCapture(x, request, layout);
  RgbImage image = grabArea(x, area);
  if (image.isNull()) return image;
  // The frame and cursor are in root coordinates and must be shifted. A cursor at (500,300) in an
  // area starting at (400,200) lands at (100,100).
  if (layout.focusWindow) drawFocusFrame(image, layout.focusWindow->translated(-area.topLeft()));
  const QPoint cursor = layout.cursor ? *layout.cursor : readPointer(x);
  drawCursor(image, readCursorImage(x).value_or(standardArrow()), cursor - area.topLeft());
  return image;
}

}  // namespace crashnote::send
