// Small pictures as text for the pixel tables: '#' where a pixel has the
// ink colour, '.' elsewhere, rows joined by '/'.
#pragma once

#include <string>

#include "raster/bitmap_bits.h"

namespace rastertest {

inline constexpr raster::Bgra kInk = raster::Rgb(10, 20, 30);
inline constexpr raster::Bgra kPaper = raster::Rgb(255, 255, 255);

inline std::string Art(const raster::BitmapBits& bits, raster::Bgra ink = kInk) {
  std::string s;
  for (int y = 0; y < bits.Height(); ++y) {
    if (y > 0) s += '/';
    for (int x = 0; x < bits.Width(); ++x) s += bits.Pixel(x, y) == ink ? '#' : '.';
  }
  return s;
}

inline raster::BitmapBits Paper(int w, int h) { return raster::BitmapBits(w, h, kPaper); }

} // namespace rastertest
