#pragma once

// A mouse cursor's picture as the X server gives it.

#include <cstdint>
#include <vector>

namespace crashnote::send {

struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;  // the point of the picture that lies on the mouse position
  int hotY = 0;
  // 0xAARRGGBB with premultiplied alpha, row by row from the top.
  std::vector<std::uint32_t> pixels;
};

// The standard arrow, for when the server tells no cursor.
CursorImage standardArrow();

}  // namespace crashnote::send
