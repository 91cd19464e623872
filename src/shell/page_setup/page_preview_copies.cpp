/*
 * Writes the copies onto the page picture without visiting them one at a time. Two CopyAxis values
 * keep only the copies that overlap the page, and Reach bounds the copy pixels that can land on
 * it. OpaqueBelow precomputes opaque rows in whole down steps, and OverlayCopies then settles each
 * page pixel with a few table lookups. OpaqueBelow must be built with the down axis's step,
 * because its rows jump by that step.
 */
#include "shell/page_setup/page_preview_copies.h"

#include <algorithm>

namespace shell {
namespace {

// Floors where / truncates: -7 / 2 is -3 with remainder -1 of differing sign, so the result is -4.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

CopyAxis AxisOf(int first, int size, int gap, int count, int pageSize) {
  const long long step = static_cast<long long>(size) + gap;
  const CopyRange range = CopiesToCompose(first, step, size, count, pageSize);
  CopyAxis axis;
  axis.size = size;
  if (range.Empty()) return axis;
  axis.count = range.last - range.first + 1;
  // A single copy never meets another, whatever its step.
  axis.step = axis.count > 1 ? step : std::max(size, 1);
  axis.first = static_cast<long long>(first) - 1 + step * (range.first - 1);
  return axis;
}

} // namespace

bool CopyAxis::Window(long long p, int& lo, int& hi) const {
  if (count <= 0) return false;
  const long long from = p - first; // offset into copy 0
  // Copy k covers p when 0 <= from - k step < size. With first 0, step 4, size 10, count 5 and p
  // 9: kLast is 2 and kFirst is 0, so lo is 1 and hi is 9 (offsets 1, 5 and 9).
  const long long kLast = std::min<long long>(count - 1, FloorDiv(from, step));
  const long long kFirst = std::max<long long>(0, FloorDiv(from - size, step) + 1);
  if (kLast < kFirst) return false;
  lo = static_cast<int>(from - kLast * step);
  hi = static_cast<int>(from - kFirst * step);
  return true;
}

bool CopyAxis::Reach(int pageSize, int& lo, int& hi) const {
  if (count <= 0) return false;
  // The last copy starts furthest right and the first furthest left, so together they bound the
  // offsets that land on the page in at least one copy.
  lo = static_cast<int>(std::max<long long>(0, -(first + step * (count - 1))));
  hi = static_cast<int>(std::min<long long>(size - 1, pageSize - 1 - first));
  return lo <= hi;
}

CopyAxis AcrossAxis(const CopyLayout& o, int pageWidth) {
  return AxisOf(o.x0, o.copyWidthPx, o.gapX, o.across, pageWidth);
}

CopyAxis DownAxis(const CopyLayout& o, int pageHeight) {
  return AxisOf(o.y0, o.copyHeightPx, o.gapY, o.down, pageHeight);
}

OpaqueBelow::OpaqueBelow(const raster::BitmapBits& copy, int x0, int x1, int y0, int y1, long long step)
    : x0_(x0), y0_(y0), width_(x1 - x0 + 1) {
  // Filled from the bottom row up, so the row one step below is already set when a row reads it.
  rows_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(y1 - y0 + 1), kNone);
  for (int y = y1; y >= y0; --y) {
    const raster::Bgra* src = reinterpret_cast<const raster::Bgra*>(copy.Row(y));
    std::int32_t* row = rows_.data() + static_cast<std::size_t>(y - y0) * width_;
    const std::int32_t* below = y + step <= y1 ? row + step * width_ : nullptr;
    for (int x = x0; x <= x1; ++x) {
      const int i = x - x0;
      row[i] = src[x].a == 255 ? y : below ? below[i] : kNone;
    }
  }
}

void OverlayCopies(raster::BitmapBits& page, const raster::BitmapBits& copy, const CopyLayout& o) {
  if (page.Empty() || copy.Empty()) return;
  const CopyAxis across = AcrossAxis(o, page.Width()), down = DownAxis(o, page.Height());
  int dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
  if (!across.Reach(page.Width(), dx0, dx1) || !down.Reach(page.Height(), dy0, dy1)) return;
  const OpaqueBelow below(copy, dx0, dx1, dy0, dy1, down.step);
  // Per page row: for each copy column, the first opaque pixel among the
  // copies over the row (the last drawn comes first); then, going right by
  // whole steps, the first column that has one.
  std::vector<std::int32_t> firstOpaque(static_cast<std::size_t>(dx1 - dx0 + 1));
  for (int py = 0; py < page.Height(); ++py) {
    int dyLo = 0, dyHi = 0;
    if (!down.Window(py, dyLo, dyHi)) continue;
    for (int dx = dx1; dx >= dx0; --dx) {
      const std::size_t i = static_cast<std::size_t>(dx - dx0);
      const bool hit = below.At(dx, dyLo) <= dyHi;
      // Right to left, so the entry one across step further is already set; a column with no hit
      // defers to the copy column drawn just before it.
      firstOpaque[i] = hit ? dx : dx + across.step <= dx1 ? firstOpaque[i + across.step] : OpaqueBelow::kNone;
    }
    raster::Bgra* out = reinterpret_cast<raster::Bgra*>(page.Row(py));
    for (int px = 0; px < page.Width(); ++px) {
      int dxLo = 0, dxHi = 0;
      if (!across.Window(px, dxLo, dxHi)) continue;
      const int dx = firstOpaque[static_cast<std::size_t>(dxLo - dx0)];
      // Nothing opaque among the copies over px, so the page pixel keeps its value.
      if (dx > dxHi) continue;
      out[px] = copy.Pixel(dx, below.At(dx, dyLo));
    }
  }
}

} // namespace shell
