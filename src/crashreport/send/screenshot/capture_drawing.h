#pragma once

// What is drawn onto a screenshot: the frame round the focused control and
// the mouse cursor.

#include "src/crashreport/send/screenshot/cursor_image.h"
#include "src/crashreport/send/screenshot/rgb_image.h"

#include <QPoint>
#include <QRect>

namespace crashnote::send {

inline constexpr std::uint32_t kFocusFrameColour = 0xFF0000;
inline constexpr int kFocusFrameWidth = 2;
// The largest cursor drawn; a bigger one is scaled down to fit.
inline constexpr int kCursorSize = 32;

// A red frame two pixels wide just inside the rectangle (in the picture's
// coordinates); what lies outside the picture is left out.
void drawFocusFrame(RgbImage &image, const QRect &rect);

// The cursor with its hot spot on the position (in the picture's coordinates).
void drawCursor(RgbImage &image, const CursorImage &cursor, const QPoint &position);

}  // namespace crashnote::send
