/*
 * Draws onto a screenshot's pixel rows: a frame of filled strips inside a rectangle, and a scaled,
 * alpha-blended cursor. Both clip to the picture, so rectangles and positions partly or wholly
 * outside it are allowed.
 */
#include "src/crashreport/send/screenshot/capture_drawing.h"

#include <algorithm>

namespace crashnote::send {

namespace {

void fill(RgbImage &image, const QRect &rect, std::uint32_t colour) {
  // Clipped to the picture first; an empty intersection has its bottom above its top, so no row is
  // filled.
  const QRect inside = rect & QRect(0, 0, image.width, image.height);
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    std::fill_n(image.pixels.begin() + std::ptrdiff_t(y) * image.width + inside.left(), inside.width(), colour);
}

// Premultiplied source over an opaque destination.
std::uint32_t blend(std::uint32_t under, std::uint32_t over) {
  const std::uint32_t keep = 255 - (over >> 24);
  std::uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // Each channel is the source plus the destination scaled by 255 minus the source alpha,
    // rounded. For example, a source 0x80 at alpha 0x80 over 0xFF gives 128 + 127 = 255. The
    // result's top byte is zero.
    const std::uint32_t channel = ((over >> shift) & 0xFF) + (((under >> shift) & 0xFF) * keep + 127) / 255;
    result |= std::min<std::uint32_t>(channel, 255) << shift;
  }
  return result;
}

}  // namespace

void drawFocusFrame(RgbImage &image, const QRect &rect) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const int w = kFocusFrameWidth;
  fill(image, QRect(rect.left(), rect.top(), rect.width(), w), kFocusFrameColour);
  fill(image, QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), kFocusFrameColour);
  fill(image, QRect(rect.left(), rect.top(), w, rect.height()), kFocusFrameColour);
  fill(image, QRect(rect.right() - w + 1, rect.top(), w, rect.height()), kFocusFrameColour);
}

void drawCursor(RgbImage &image, const CursorImage &cursor, const QPoint &position) {
  if (cursor.width <= 0 || cursor.height <= 0) return;
  // Scaled by whole steps of the source, so that a large cursor keeps its shape.
  const int step = (std::max(cursor.width, cursor.height) + kCursorSize - 1) / kCursorSize;
  const int width = cursor.width / step, height = cursor.height / step;
  const QPoint origin = position - QPoint(cursor.hotX / step, cursor.hotY / step);
  for (int y = 0; y < height; ++y) {
    const int imageY = origin.y() + y;
    if (imageY < 0 || imageY >= image.height) continue;
    for (int x = 0; x < width; ++x) {
      const int imageX = origin.x() + x;
      if (imageX < 0 || imageX >= image.width) continue;
      std::uint32_t &pixel = image.pixels[std::size_t(imageY) * image.width + imageX];
      pixel = blend(pixel, cursor.pixels[std::size_t(y * step) * cursor.width + x * step]);
    }
  }
}

}  // namespace crashnote::send
