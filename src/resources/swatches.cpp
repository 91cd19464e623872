// Colour swatch buttons and the guard shade.
#include "raster/draw.h"
#include "resources/drawings.h"

namespace resources {

namespace {

constexpr raster::Bgra kSwatchEdge = raster::Rgb(128, 128, 128);

} // namespace

raster::BitmapBits ColourSwatch(raster::Bgra colour) {
  raster::BitmapBits bits(20, 20, colour);
  raster::FrameRect(bits, {0, 0, 20, 20}, 1, kSwatchEdge);
  return bits;
}

// The same white / light grey squares as the checkerboard page, smaller.
raster::BitmapBits CheckerboardSwatch() {
  raster::BitmapBits bits(20, 50, raster::Rgb(255, 255, 255));
  for (int y = 0; y < 50; y += 5)
    for (int x = 0; x < 20; x += 5)
      if (((x / 5) + (y / 5)) % 2 == 1) raster::FillRect(bits, {x, y, x + 5, y + 5}, raster::Rgb(204, 204, 204));
  raster::FrameRect(bits, {0, 0, 20, 50}, 1, kSwatchEdge);
  return bits;
}

// Uniform grey: ANDed onto the page it darkens the squares it covers.
raster::BitmapBits GuardShade() { return raster::BitmapBits(104, 104, raster::Rgb(170, 169, 169)); }

} // namespace resources
