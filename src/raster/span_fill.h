// Internal helpers of the drawing routines: box order and clamping, clipped
// horizontal spans, exact 128-bit products for the ellipse test.
#pragma once

#include <algorithm>
#include <cstdint>

#include "raster/bitmap_bits.h"
#include "raster/draw.h"

namespace raster::detail {

// Coordinates beyond this are clamped so that the exact integer arithmetic
// of the ellipse and polygon routines can never overflow. No picture comes
// near it.
inline constexpr std::int64_t kCoordLimit = std::int64_t{1} << 28;

inline int ClampCoord(std::int64_t v) {
  return static_cast<int>(std::clamp(v, -kCoordLimit, kCoordLimit));
}

inline Box Ordered(Box b) {
  Box o{ClampCoord(std::min(b.left, b.right)), ClampCoord(std::min(b.top, b.bottom)),
        ClampCoord(std::max(b.left, b.right)), ClampCoord(std::max(b.top, b.bottom))};
  return o;
}

// Pixels x0 .. x1 - 1 of row y, clipped to the picture.
inline void FillSpan(BitmapBits& bits, int y, std::int64_t x0, std::int64_t x1, Bgra c) {
  if (y < 0 || y >= bits.Height()) return;
  x0 = std::max<std::int64_t>(x0, 0);
  x1 = std::min<std::int64_t>(x1, bits.Width());
  if (x0 >= x1) return;
  std::uint8_t* p = bits.Row(y) + x0 * 4;
  for (std::int64_t x = x0; x < x1; ++x, p += 4) {
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
    p[3] = c.a;
  }
}

// Floor and ceiling of a / b for b > 0.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
inline std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

struct U128 {
  std::uint64_t hi = 0, lo = 0;
  friend bool operator<=(const U128& a, const U128& b) {
    return a.hi < b.hi || (a.hi == b.hi && a.lo <= b.lo);
  }
};

inline U128 Mul(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xffffffffu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  U128 r;
  r.lo = (mid << 32) | (p00 & 0xffffffffu);
  r.hi = p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32);
  return r;
}

// The covered columns [x0, x1) of row y of the ellipse inscribed in the
// ordered, non-empty box; false when the row has none.
bool EllipseSpan(const Box& box, int y, std::int64_t& x0, std::int64_t& x1);

} // namespace raster::detail
