/*
 * Reads a rectangle of the root window into 0x00RRGGBB pixels. rootPixelLayout takes the bits per
 * pixel, row padding, byte order and channel masks from the connection setup. grabArea fetches the
 * rows in strips and converts each raw pixel with rawPixel and channel. A strip that fails
 * discards the whole picture.
 */
#include "src/crashreport/send/screenshot/x_screen_reads.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>

namespace crashnote::send {

namespace {

// Rows are fetched in strips of about this size, so that the server's
// answer never doubles the memory of a large picture.
constexpr std::size_t kStripBytes = std::size_t(4) << 20;

// How one root-depth Z-pixmap pixel is stored. scanlinePad is counted in bits.
struct PixelLayout {
  int bitsPerPixel = 0;
  int scanlinePad = 0;
  bool mostSignificantFirst = false;
  std::uint32_t masks[3] = {};  // red, green, blue
};

std::optional<PixelLayout> rootPixelLayout(XConnection &x) {
  const xcb_setup_t *setup = xcb_get_setup(x.get());
  PixelLayout layout;
  layout.mostSignificantFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  // The format matching the root depth gives the size and padding, and the root visual gives the
  // masks. Without a match, zeros make the layout refused.
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
    if (formats.data->depth == x.screen().root_depth) {
      layout.bitsPerPixel = formats.data->bits_per_pixel;
      layout.scanlinePad = formats.data->scanline_pad;
    }
  for (auto depths = xcb_screen_allowed_depths_iterator(&x.screen()); depths.rem; xcb_depth_next(&depths))
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals))
      if (visuals.data->visual_id == x.screen().root_visual) {
        layout.masks[0] = visuals.data->red_mask;
        layout.masks[1] = visuals.data->green_mask;
        layout.masks[2] = visuals.data->blue_mask;
      }
  // Only true-colour roots of whole bytes per pixel are read.
  const bool wholeBytes = layout.bitsPerPixel % 8 == 0 && layout.bitsPerPixel >= 16 && layout.bitsPerPixel <= 32;
  if (!wholeBytes || !layout.masks[0] || !layout.masks[1] || !layout.masks[2] || layout.scanlinePad <= 0)
    return std::nullopt;
  return layout;
}

// Bytes 11 22 33 with least significant first give 0x332211.
std::uint32_t rawPixel(const std::uint8_t *at, int bytes, bool mostSignificantFirst) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    const int byte = mostSignificantFirst ? i : bytes - 1 - i;
    value = (value << 8) | at[byte];
  }
  return value;
}

// A channel's bits scaled to eight.
std::uint32_t channel(std::uint32_t raw, std::uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const std::uint32_t value = (raw & mask) >> shift;
  // A wider channel drops its low bits: a 10-bit 1023 gives 255. A narrower one is scaled with
  // rounding: a 5-bit 16 gives (4080+15)/31 = 132, and 31 gives 255.
  return bits >= 8 ? value >> (bits - 8) : (value * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1);
}

}  // namespace

RgbImage grabArea(XConnection &x, const QRect &requested) {
  // An area wholly off the desktop becomes empty and gives a null image.
  const QRect area = requested & x.desktop();
  const auto layout = rootPixelLayout(x);
  if (area.isEmpty() || !layout) return {};
  const int bytesPerPixel = layout->bitsPerPixel / 8;
  // Rows are padded to scanlinePad bits. Three 24-bit pixels take 72 bits, which pad 32 rounds up
  // to 96 bits, or 12 bytes.
  const std::size_t rowBytes = (std::size_t(area.width()) * layout->bitsPerPixel + layout->scanlinePad - 1) /
                               layout->scanlinePad * layout->scanlinePad / 8;
  // 7680-byte rows give 546 rows per strip, and a strip always holds at least one row.
  const int stripRows = int(std::max<std::size_t>(1, kStripBytes / rowBytes));
  RgbImage image;
  image.pixels.resize(std::size_t(area.width()) * area.height());
  for (int top = 0; top < area.height(); top += stripRows) {
    const int rows = std::min(stripRows, area.height() - top);
    // The all-ones plane mask asks for every bit.
    const auto cookie =
        xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.root(), std::int16_t(area.x()),
                      std::int16_t(area.y() + top), std::uint16_t(area.width()), std::uint16_t(rows), ~0u);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(xcb_get_image_reply(x.get(), cookie, nullptr),
                                                                       &std::free);
    // A short reply for any strip fails the whole grab.
    if (!reply || std::size_t(xcb_get_image_data_length(reply.get())) < rowBytes * rows) return {};
    const std::uint8_t *data = xcb_get_image_data(reply.get());
    for (int y = 0; y < rows; ++y) {
      const std::uint8_t *row = data + rowBytes * y;
      std::uint32_t *out = image.pixels.data() + std::size_t(top + y) * area.width();
      for (int px = 0; px < area.width(); ++px) {
        const std::uint32_t raw = rawPixel(row + px * bytesPerPixel, bytesPerPixel, layout->mostSignificantFirst);
        out[px] =
            channel(raw, layout->masks[0]) << 16 | channel(raw, layout->masks[1]) << 8 | channel(raw, layout->masks[2]);
      }
    }
  }
  // The sizes are set only here, so each early return is a null image.
  image.width = area.width();
  image.height = area.height();
  return image;
}

}  // namespace crashnote::send
