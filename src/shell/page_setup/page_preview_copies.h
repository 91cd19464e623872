// The copies of the page preview laid onto the page picture. Typed counts
// reach a million each way and spread copies can overlap one another many
// times over, so nothing here visits copies one by one: each page pixel finds
// the copies over it arithmetically and is written once. The picture is the
// one that drawing every copy in turn (columns from the left, in each column
// rows from the top) gives.
#pragma once

#include "raster/bitmap_bits.h"
#include "shell/page_setup/page_preview_layout.h"

#include <cstdint>
#include <vector>

namespace shell {

// One direction of the copies that overlap the page, in 0-based page pixels:
// copy k (0 .. count - 1) covers [first + k step, first + k step + size).
struct CopyAxis {
  long long first = 0;
  long long step = 1; // positive; the copy size when only one copy is visited
  int count = 0;
  int size = 0;

  // The offsets into a copy of the copies over page pixel p: lo for the
  // last drawn, then lo + step, ... up to hi for the first drawn. False when
  // no copy covers p.
  bool Window(long long p, int& lo, int& hi) const;
  // The offsets into a copy that land anywhere on a page of `pageSize`.
  bool Reach(int pageSize, int& lo, int& hi) const;
};

// The copies visited across (from the layout's columns) and down.
CopyAxis AcrossAxis(const CopyLayout& layout, int pageWidth);
CopyAxis DownAxis(const CopyLayout& layout, int pageHeight);

// For the copy's pixels in columns x0..x1 and rows y0..y1: the first row at or
// below row y, in steps of `step`, whose pixel in the same column is opaque
// (A = 255); kNone when there is none up to y1.
class OpaqueBelow {
public:
  static constexpr int kNone = INT32_MAX;
  OpaqueBelow(const raster::BitmapBits& copy, int x0, int x1, int y0, int y1, long long step);
  int At(int x, int y) const {
    return rows_[static_cast<std::size_t>(y - y0_) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x - x0_)];
  }

private:
  int x0_, y0_, width_;
  std::vector<std::int32_t> rows_;
};

// Lays the copies onto `page` (the picture the composing starts from), every
// opaque copy pixel replacing the page pixel under it; the last drawn copy
// with an opaque pixel over a page pixel decides it.
void OverlayCopies(raster::BitmapBits& page, const raster::BitmapBits& copy, const CopyLayout& layout);

} // namespace shell
