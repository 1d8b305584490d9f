#pragma once

// Reduces a picture to at most 256 colours with an octree: each level splits
// the colour cube by one more bit of red, green and blue, eight levels deep.
// Whenever more than 256 leaves exist, the children of the most recently
// added reducible node of the deepest level that has one are merged into it.
// A palette colour is the mean of the pixels in its leaf, and every pixel
// takes the colour of the leaf it fell into.

#include "src/crashreport/send/screenshot/rgb_image.h"

#include <cstdint>
#include <vector>

namespace crashnote::send {

struct IndexedImage {
  int width = 0;
  int height = 0;
  // 0x00RRGGBB, at most 256 of them.
  std::vector<std::uint32_t> palette;
  // For each pixel, row by row from the top, its entry in `palette`.
  std::vector<std::uint8_t> indices;
};

inline constexpr int maxPaletteColours = 256;

// The picture's pixel list must hold width * height pixels.
IndexedImage reduceToPalette(const RgbImage &image);

}  // namespace crashnote::send
