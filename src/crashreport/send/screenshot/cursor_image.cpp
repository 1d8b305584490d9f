/*
 * Builds the fallback arrow cursor from a character grid.
 */
#include "src/crashreport/send/screenshot/cursor_image.h"

#include <array>
#include <string_view>

namespace crashnote::send {

namespace {

// 'X' black outline, '.' white, ' ' transparent; the hot spot is the tip.
constexpr std::array<std::string_view, 19> kArrow = {
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ", "X....X      ", "X.....X     ",
    "X......X    ", "X.......X   ", "X........X  ", "X.........X ", "X......XXXXX", "X...X..X    ", "X..XX..X    ",
    "X.X  X..X   ", "XX   X..X   ", "X     X..X  ", "      X..X  ", "       XX   ",
};

}  // namespace

CursorImage standardArrow() {
  CursorImage arrow;
  arrow.width = int(kArrow[0].size());
  arrow.height = int(kArrow.size());
  for (std::string_view row : kArrow)
    for (char c : row) arrow.pixels.push_back(c == 'X' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0u);
  return arrow;
}

}  // namespace crashnote::send
