// Filled and framed ellipses inscribed in a box, and rounded rectangles
// whose corners are ellipse quarters.
#include <cmath>

#include "raster/draw.h"
#include "raster/span_fill.h"

namespace raster {

namespace detail {

namespace {

// Whether column offset dx (doubled, from the centre) is inside for a row
// whose doubled offset gives q = H^2 - dy^2: dx^2 * H^2 <= W^2 * q.
bool InsideRow(std::int64_t dx, std::int64_t w, std::int64_t h, std::int64_t q) {
  const std::uint64_t dx2 = static_cast<std::uint64_t>(dx * dx);
  return Mul(dx2, static_cast<std::uint64_t>(h * h)) <=
         Mul(static_cast<std::uint64_t>(w * w), static_cast<std::uint64_t>(q));
}

// Columns [x0, x1) whose centres lie in the ellipse, or an empty range.
void CentreSpan(const Box& box, int y, std::int64_t& x0, std::int64_t& x1) {
  const std::int64_t w = box.Width(), h = box.Height();
  x0 = x1 = 0;
  const std::int64_t dy = 2 * static_cast<std::int64_t>(y) + 1 - box.top - box.bottom;
  const std::int64_t q = h * h - dy * dy;
  if (q < 0) return;
  // dx takes the parity of w + 1; start from the floating estimate of the
  // widest |dx| and settle it exactly.
  std::int64_t m = static_cast<std::int64_t>(
      std::floor(static_cast<double>(w) * std::sqrt(static_cast<double>(q)) / static_cast<double>(h)));
  if (((m - (w + 1)) & 1) != 0) --m; // wrong parity
  while (m + 2 <= w && InsideRow(m + 2, w, h, q)) m += 2;
  while (m >= 0 && !InsideRow(m, w, h, q)) m -= 2;
  if (m < 0) return;
  // dx = 2x + 1 - (left + right) in [-m, m].
  const std::int64_t sum = static_cast<std::int64_t>(box.left) + box.right;
  x0 = CeilDiv(sum - 1 - m, 2);
  x1 = FloorDiv(sum - 1 + m, 2) + 1;
}

} // namespace

bool EllipseSpan(const Box& box, int y, std::int64_t& x0, std::int64_t& x1) {
  const std::int64_t w = box.Width(), h = box.Height();
  if (w <= 0 || h <= 0 || y < box.top || y >= box.bottom) return false;
  // The middle row(s) span the whole box and every row keeps its middle
  // column(s), so thin ellipses still reach all four sides.
  const std::int64_t row = static_cast<std::int64_t>(y) - box.top;
  if (row == (h - 1) / 2 || row == h / 2) {
    x0 = box.left;
    x1 = box.right;
    return true;
  }
  std::int64_t c0, c1;
  CentreSpan(box, y, c0, c1);
  const std::int64_t m0 = box.left + (w - 1) / 2, m1 = box.left + w / 2 + 1;
  x0 = c0 < c1 ? std::min(c0, m0) : m0;
  x1 = c0 < c1 ? std::max(c1, m1) : m1;
  return true;
}

} // namespace detail

void FillEllipse(BitmapBits& bits, Box box, Bgra colour) {
  const Box b = detail::Ordered(box);
  const int y0 = std::max(b.top, 0), y1 = std::min(b.bottom, bits.Height());
  for (int y = y0; y < y1; ++y) {
    std::int64_t x0, x1;
    if (detail::EllipseSpan(b, y, x0, x1)) detail::FillSpan(bits, y, x0, x1, colour);
  }
}

void FrameEllipse(BitmapBits& bits, Box box, int penWidth, Bgra colour) {
  if (penWidth <= 0) return;
  const Box b = detail::Ordered(box);
  const Box inner{b.left + penWidth, b.top + penWidth, b.right - penWidth, b.bottom - penWidth};
  const bool hasInner = inner.Width() > 0 && inner.Height() > 0;
  const int y0 = std::max(b.top, 0), y1 = std::min(b.bottom, bits.Height());
  for (int y = y0; y < y1; ++y) {
    std::int64_t o0, o1, i0, i1;
    if (!detail::EllipseSpan(b, y, o0, o1)) continue;
    if (hasInner && detail::EllipseSpan(inner, y, i0, i1)) {
      detail::FillSpan(bits, y, o0, std::max(o0, i0), colour);
      detail::FillSpan(bits, y, std::min(o1, i1), o1, colour);
    } else {
      detail::FillSpan(bits, y, o0, o1, colour);
    }
  }
}

void FillRoundRect(BitmapBits& bits, Box box, int cornerWidth, int cornerHeight, Bgra colour) {
  const Box b = detail::Ordered(box);
  const int ew = std::min(cornerWidth, b.Width()), eh = std::min(cornerHeight, b.Height());
  if (ew <= 0 || eh <= 0) {
    FillRect(bits, b, colour);
    return;
  }
  const Box corner{b.left, b.top, b.left + ew, b.top + eh};
  const int half = eh / 2;
  const int y0 = std::max(b.top, 0), y1 = std::min(b.bottom, bits.Height());
  for (int y = y0; y < y1; ++y) {
    int ey = -1; // row of the corner ellipse that shapes this row
    if (y - b.top < half) ey = y;
    else if (b.bottom - 1 - y < half) ey = b.top + eh - (b.bottom - y);
    std::int64_t inset = 0;
    std::int64_t x0, x1;
    if (ey >= 0) inset = detail::EllipseSpan(corner, ey, x0, x1) ? x0 - b.left : ew;
    detail::FillSpan(bits, y, b.left + inset, static_cast<std::int64_t>(b.right) - inset, colour);
  }
}

} // namespace raster
