// Compares two pictures byte for byte and names the first pixel that differs,
// so a failing test says where the pictures part.
#pragma once

#include <string>

#include "raster/bitmap_bits.h"

namespace testsupport {

// "" when the pictures are the same, else the first pixel that differs.
inline std::string PictureDifference(const raster::BitmapBits& got, const raster::BitmapBits& want) {
  if (got.Width() != want.Width() || got.Height() != want.Height()) return "sizes differ";
  const auto bytes = [](raster::Bgra p) {
    return std::to_string(p.b) + "," + std::to_string(p.g) + "," + std::to_string(p.r) + "," + std::to_string(p.a);
  };
  for (int y = 0; y < want.Height(); ++y) {
    for (int x = 0; x < want.Width(); ++x) {
      const raster::Bgra g = got.Pixel(x, y), w = want.Pixel(x, y);
      if (g == w) continue;
      return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + bytes(g) + " instead of " + bytes(w);
    }
  }
  return "";
}

} // namespace testsupport
