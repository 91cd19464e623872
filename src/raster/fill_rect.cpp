// Whole-picture fill, filled rectangles and rectangle frames.
#include "raster/draw.h"
#include "raster/span_fill.h"

namespace raster {

// Walks every row of the picture and fills columns 0 to Width, so the whole picture takes the
// colour; an empty picture has no rows and nothing is written.
void Fill(BitmapBits& bits, Bgra colour) {
  for (int y = 0; y < bits.Height(); ++y) detail::FillSpan(bits, y, 0, bits.Width(), colour);
}

void FillRect(BitmapBits& bits, Box box, Bgra colour) {
  const Box b = detail::Ordered(box);
  // Only rows are clipped here; FillSpan clamps the columns to [0, Width), so a box partly or
  // wholly off the picture writes only what lies inside.
  const int y0 = std::max(b.top, 0);
  const int y1 = std::min(b.bottom, bits.Height());
  for (int y = y0; y < y1; ++y) detail::FillSpan(bits, y, b.left, b.right, colour);
}

void FrameRect(BitmapBits& bits, Box box, int penWidth, Bgra colour) {
  const Box b = detail::Ordered(box);
  if (penWidth <= 0 || b.Width() == 0 || b.Height() == 0) return;
  // The int64 cast keeps 2p from overflowing. When the two side strips would meet or overlap, the
  // box is filled; width 6 with pen 3 gives identical pixels either way.
  if (2 * static_cast<std::int64_t>(penWidth) >= b.Width() ||
      2 * static_cast<std::int64_t>(penWidth) >= b.Height()) {
    FillRect(bits, b, colour);
    return;
  }
  // Top and bottom strips take the full width; the side strips cover only the rows between them,
  // so the four strips never overlap.
  FillRect(bits, {b.left, b.top, b.right, b.top + penWidth}, colour);
  FillRect(bits, {b.left, b.bottom - penWidth, b.right, b.bottom}, colour);
  FillRect(bits, {b.left, b.top + penWidth, b.left + penWidth, b.bottom - penWidth}, colour);
  FillRect(bits, {b.right - penWidth, b.top + penWidth, b.right, b.bottom - penWidth}, colour);
}

} // namespace raster
