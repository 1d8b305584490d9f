// What is drawn onto a screenshot, on pictures of one colour.

#include "src/crashreport/send/screenshot/capture_drawing.h"

#include <gtest/gtest.h>

namespace crashnote::send {
namespace {

constexpr std::uint32_t kGrey = 0x808080;

RgbImage plain(int width, int height) {
  return RgbImage{width, height, std::vector<std::uint32_t>(std::size_t(width) * height, kGrey)};
}

std::uint32_t at(const RgbImage &image, int x, int y) { return image.pixels[std::size_t(y) * image.width + x]; }

// A frame round a control that reaches past the picture keeps its inner
// band; nothing outside the picture is written.
TEST(CaptureDrawing, TheFocusFrameIsCutAtThePicturesEdges) {
  RgbImage image = plain(20, 10);
  drawFocusFrame(image, QRect(-5, 4, 15, 20));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inFrame = (y == 4 || y == 5 || x == 8 || x == 9) && x <= 9 && y >= 4;
      EXPECT_EQ(at(image, x, y), inFrame ? kFocusFrameColour : kGrey) << x << "," << y;
    }
}

// A cursor larger than 32 pixels is scaled down to fit, its hot spot with
// it; half-transparent pixels are blended with what is under them.
TEST(CaptureDrawing, ALargeCursorIsScaledDownAndBlended) {
  struct Case {
    const char *name;
    int side;
    int hot;
    std::uint32_t pixel;  // premultiplied
    std::uint32_t expected;
    int drawnSide;
  } cases[] = {
      {"opaque white, 16", 16, 8, 0xFFFFFFFF, 0xFFFFFF, 16},
      {"half-transparent black, 32", 32, 0, 0x80000000, 0x404040, 32},
      {"opaque black, 64 scaled to 32", 64, 10, 0xFF000000, 0x000000, 32},
      {"opaque white, 48 scaled to 24", 48, 47, 0xFFFFFFFF, 0xFFFFFF, 24},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    CursorImage cursor{c.side, c.side, c.hot, c.hot, std::vector<std::uint32_t>(std::size_t(c.side) * c.side, c.pixel)};
    RgbImage image = plain(100, 100);
    const QPoint mouse(50, 50);
    drawCursor(image, cursor, mouse);
    const int step = c.side / c.drawnSide;
    const QRect drawn(mouse - QPoint(c.hot / step, c.hot / step), QSize(c.drawnSide, c.drawnSide));
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        ASSERT_EQ(at(image, x, y), drawn.contains(x, y) ? c.expected : kGrey) << x << "," << y;
  }
}

}  // namespace
}  // namespace crashnote::send
