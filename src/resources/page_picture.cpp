// The empty page shown before an image is loaded: a white sheet with a
// quiet picture sign and an arrow inviting a drop. Proportions follow the
// size so the four sizes look alike.
#include "raster/draw.h"
#include "resources/drawings.h"

namespace resources {

namespace {

constexpr raster::Bgra kSheet = raster::Rgb(255, 255, 255);
constexpr raster::Bgra kEdge = raster::Rgb(200, 200, 200);
constexpr raster::Bgra kSign = raster::Rgb(215, 215, 215);

} // namespace

raster::BitmapBits PagePicture(int width, int height) {
  raster::BitmapBits bits(width, height, kSheet);
  if (bits.Empty()) return bits;
  raster::FrameRect(bits, {0, 0, width, height}, 1, kEdge);

  const int s = width * 2 / 5; // side of the picture sign
  const int x0 = (width - s) / 2, y0 = height * 2 / 5 - s / 2;
  const int t = std::max(2, s / 30);
  auto at = [&](int px, int py) { return raster::Point{x0 + s * px / 100, y0 + s * py / 100}; };

  raster::FillRoundRect(bits, {x0, y0, x0 + s, y0 + s * 3 / 4}, s / 8, s / 8, kSign);
  raster::FillRoundRect(bits, {x0 + t, y0 + t, x0 + s - t, y0 + s * 3 / 4 - t}, s / 10, s / 10, kSheet);
  const raster::Point hills[] = {at(12, 64), at(38, 32), at(54, 50), at(66, 40), at(88, 64)};
  raster::FillPolygon(bits, hills, raster::FillRule::kAlternate, kSign);
  raster::FillEllipse(bits, {at(62, 12).x, at(62, 12).y, at(78, 28).x, at(78, 28).y}, kSign);

  // Arrow pointing down at the sign from below it.
  const raster::Point arrow[] = {at(44, 90), at(56, 90), at(56, 104), at(66, 104),
                                 at(50, 120), at(34, 104), at(44, 104)};
  raster::FillPolygon(bits, arrow, raster::FillRule::kAlternate, kSign);
  return bits;
}

} // namespace resources
