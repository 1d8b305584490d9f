#pragma once

// What the screenshot reads from the X server.

#include "src/crashreport/processing/processing_context.h"
#include "src/crashreport/send/screenshot/cursor_image.h"
#include "src/crashreport/send/screenshot/rgb_image.h"
#include "src/crashreport/send/screenshot/x_connection.h"

#include <optional>
#include <sys/types.h>
#include <vector>

namespace crashnote::send {

// The pixels of the area of the root window (the part on the desktop);
// a null image when the server refuses them.
RgbImage grabArea(XConnection &x, const QRect &area);

// The monitors (RandR 1.5, else Xinerama); empty when the server has no
// such extension.
std::vector<QRect> readMonitors(XConnection &x);

// The cursor's picture and hot spot (XFixes); nullopt without the extension.
std::optional<CursorImage> readCursorImage(XConnection &x);

QPoint readPointer(XConnection &x);

// The whole rectangle of the window in front (the window manager's active
// window, else the one with the input focus), whoever's it is.
std::optional<QRect> readForegroundWindow(XConnection &x);

// The mapped top-level windows of the process (by their _NET_WM_PID), the
// one among them in front, the window with the input focus when it is
// one of them, and the mouse position.
WindowLayout readWindowsOf(XConnection &x, pid_t processId);

}  // namespace crashnote::send
