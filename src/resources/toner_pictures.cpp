// Logos and toner-order pictures: the four toner dots in the order they are
// laid down (cyan, magenta, yellow, white for white last; white, magenta,
// yellow, cyan for white first) with the name of the order.
#include <array>

#include "raster/draw.h"
#include "resources/drawings.h"
#include "resources/pixel_font.h"

namespace resources {

namespace {

constexpr raster::Bgra kTitleInk = raster::Rgb(0, 60, 120);
constexpr raster::Bgra kDotEdge = raster::Rgb(150, 150, 150);

std::array<raster::Bgra, 4> TonerOrder(bool whiteFirst) {
  if (whiteFirst) return {kWhiteInk, kMagentaInk, kYellowInk, kCyanInk};
  return {kCyanInk, kMagentaInk, kYellowInk, kWhiteInk};
}

const char* OrderName(bool whiteFirst) { return whiteFirst ? "WHITE FIRST" : "WHITE LAST"; }

// Two thirds of the way to a light grey: the look of an order not chosen.
raster::Bgra Muted(raster::Bgra c) {
  auto mix = [](int v) { return static_cast<std::uint8_t>((v + 2 * 200) / 3); };
  return raster::Bgra{mix(c.b), mix(c.g), mix(c.r), c.a};
}

// Four dots of `size` pixels from x, `step` apart; white gets an edge so
// it shows on a light background.
void DrawTonerDots(raster::BitmapBits& bits, int x, int y, int size, int step, bool whiteFirst,
                   bool muted) {
  const auto inks = TonerOrder(whiteFirst);
  for (int i = 0; i < 4; ++i) {
    const raster::Box box{x + i * step, y, x + i * step + size, y + size};
    raster::FillEllipse(bits, box, muted ? Muted(inks[i]) : inks[i]);
    raster::FrameEllipse(bits, box, 1, muted ? Muted(kDotEdge) : kDotEdge);
  }
}

} // namespace

raster::BitmapBits Logo(bool whiteFirst) {
  raster::BitmapBits bits(222, 56, kButtonFace);
  const char* title = "QUILLMERE PRO";
  DrawPixelText(bits, (222 - PixelTextWidth(title, 2)) / 2, 4, title, 2, kTitleInk);
  const int dotsWidth = 3 * 18 + 14;
  const int nameWidth = PixelTextWidth(OrderName(whiteFirst), 1);
  const int x = (222 - dotsWidth - 10 - nameWidth) / 2;
  DrawTonerDots(bits, x, 29, 14, 18, whiteFirst, false);
  DrawPixelText(bits, x + dotsWidth + 10, 33, OrderName(whiteFirst), 1, kGlyphInk);
  return bits;
}

raster::BitmapBits TonerOrderPicture(bool whiteFirst, bool chosen) {
  raster::BitmapBits bits(170, 50, chosen ? raster::Rgb(225, 238, 255) : kButtonFace);
  if (chosen) raster::FrameRect(bits, {0, 0, 170, 50}, 2, raster::Rgb(0, 102, 204));
  else raster::FrameRect(bits, {0, 0, 170, 50}, 1, raster::Rgb(160, 160, 160));
  DrawTonerDots(bits, 38, 6, 20, 26, whiteFirst, !chosen);
  const char* name = OrderName(whiteFirst);
  DrawPixelText(bits, (170 - PixelTextWidth(name, 1)) / 2, 35, name, 1,
                chosen ? kTitleInk : raster::Rgb(150, 150, 150));
  return bits;
}

} // namespace resources
