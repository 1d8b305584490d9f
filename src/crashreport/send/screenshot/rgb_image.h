#pragma once

// A captured picture in memory: what the screenshot capture produces and
// the PNG encoder reads.

#include <cstdint>
#include <vector>

namespace crashnote::send {

struct RgbImage {
  int width = 0;
  int height = 0;
  // 0x00RRGGBB, row by row from the top; width * height of them.
  std::vector<std::uint32_t> pixels;

  bool isNull() const { return width <= 0 || height <= 0; }
};

}  // namespace crashnote::send
