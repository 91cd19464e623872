// The program icon: four toner dots on a dark rounded square.
#include "raster/draw.h"
#include "resources/bitmaps.h"
#include "resources/drawings.h"

namespace resources {

namespace {

// Sets alpha to 255, so each dot covers the dark square fully whatever alpha the shared ink
// constant carries.
raster::Bgra Opaque(raster::Bgra c) {
  c.a = 255;
  return c;
}

} // namespace

raster::BitmapBits ProgramIcon(int size) {
  if (size < 8 || size > 256) return {};
  raster::BitmapBits bits(size, size, raster::Bgra{0, 0, 0, 0}); // transparent
  raster::FillRoundRect(bits, {0, 0, size, size}, size / 4, size / 4, raster::Rgb(32, 44, 64, 255));
  // For size 32: d = 9, near = 4 and far = 32 - 4 - 9 = 19, so the dots span 4..13 and 19..28 with
  // equal margins.
  const int d = size * 3 / 10;
  const int near = size * 15 / 100, far = size - near - d;
  const raster::Bgra inks[] = {kCyanInk, kMagentaInk, kYellowInk, kWhiteInk};
  // Index order puts cyan top-left, magenta top-right, yellow bottom-left and white bottom-right.
  const int xs[] = {near, far, near, far}, ys[] = {near, near, far, far};
  for (int i = 0; i < 4; ++i)
    raster::FillEllipse(bits, {xs[i], ys[i], xs[i] + d, ys[i] + d}, Opaque(inks[i]));
  return bits;
}

} // namespace resources
