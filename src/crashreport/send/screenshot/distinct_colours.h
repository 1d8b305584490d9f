#pragma once

// The colours of a picture in the order they first appear. A screenshot has
// few colours in long runs, so the palette is built from these rather than
// from every pixel.

#include <cstdint>
#include <vector>

namespace crashnote::send {

struct DistinctColours {
  // 0x00RRGGBB, in the order of their first pixel.
  std::vector<std::uint32_t> colours;
  // How many pixels have each colour.
  std::vector<std::uint64_t> counts;
  // For each pixel, the index of its colour in `colours`.
  std::vector<std::uint32_t> pixelColours;
};

// The byte above 0x00RRGGBB is ignored.
DistinctColours distinctColours(const std::vector<std::uint32_t> &pixels);

}  // namespace crashnote::send
