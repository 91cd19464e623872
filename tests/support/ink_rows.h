// Reads text off a grabbed window: the rows of a rectangle that hold nearly
// black pixels, so a test can tell whether a caption shows whole.
#pragma once

#include "raster/bitmap_bits.h"
#include "ui/types.h"

namespace testsupport {

// Rows of r holding nearly black pixels (text, not frames), first to last;
// *first receives the top one (-1 when there is none).
inline int InkRows(const raster::BitmapBits& shot, ui::Rect r, int* first = nullptr) {
  int top = -1, bottom = -1;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const raster::Bgra c = shot.Pixel(x, y);
      if (c.b + c.g + c.r < 250) {
        if (top < 0) top = y;
        bottom = y;
      }
    }
  if (first) *first = top;
  return top < 0 ? 0 : bottom - top + 1;
}

}  // namespace testsupport
