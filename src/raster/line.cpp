// Lines one pixel wide, first point drawn, last point left out.
#include <cstdlib>

#include "raster/draw.h"
#include "raster/span_fill.h"

namespace raster {

void DrawLine(BitmapBits& bits, Point from, Point to, Bgra colour) {
  const std::int64_t ax = detail::ClampCoord(from.x), ay = detail::ClampCoord(from.y);
  const std::int64_t bx = detail::ClampCoord(to.x), by = detail::ClampCoord(to.y);
  const std::int64_t dx = bx - ax, dy = by - ay;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy); // pixels drawn
  if (n == 0) return;
  const std::int64_t dMinor = std::llabs(xMajor ? dy : dx);
  const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t major0 = xMajor ? ax : ay, minor0 = xMajor ? ay : ax;
  // Only the steps whose major coordinate lies inside the picture matter.
  const std::int64_t limit = xMajor ? bits.Width() : bits.Height();
  std::int64_t iLo = 0, iHi = n; // [iLo, iHi)
  if (sMajor > 0) {
    iLo = std::max<std::int64_t>(iLo, -major0);
    iHi = std::min<std::int64_t>(iHi, limit - major0);
  } else {
    iLo = std::max<std::int64_t>(iLo, major0 - (limit - 1));
    iHi = std::min<std::int64_t>(iHi, major0 + 1);
  }
  for (std::int64_t i = iLo; i < iHi; ++i) {
    // Minor offset rounded to nearest, halves away from the start point.
    const std::int64_t off = (2 * i * dMinor + n) / (2 * n);
    const std::int64_t major = major0 + sMajor * i, minor = minor0 + sMinor * off;
    if (xMajor) bits.SetPixel(static_cast<int>(major), static_cast<int>(minor), colour);
    else bits.SetPixel(static_cast<int>(minor), static_cast<int>(major), colour);
  }
}

} // namespace raster
