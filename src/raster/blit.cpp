// Copying and stretching rectangles between pictures, with clipping and a
// raster operation.
#include <cstring>
#include <vector>

#include "raster/draw.h"
#include "raster/span_fill.h"

namespace raster {

namespace {

void PutPixel(std::uint8_t* d, const std::uint8_t* s, RasterOp op) {
  if (op == RasterOp::kAnd) {
    d[0] &= s[0];
    d[1] &= s[1];
    d[2] &= s[2];
    d[3] &= s[3];
  } else {
    std::memcpy(d, s, 4);
  }
}

// Moves the start of a run of `len` so that both the source and the target
// start inside their pictures, and shortens it to fit both.
void ClipRun(std::int64_t& d, std::int64_t& s, std::int64_t& len, std::int64_t dLimit,
             std::int64_t sLimit) {
  if (d < 0) { s -= d; len += d; d = 0; }
  if (s < 0) { d -= s; len += s; s = 0; }
  len = std::min({len, dLimit - d, sLimit - s});
}

} // namespace

void CopyRect(BitmapBits& dst, int dx, int dy, const BitmapBits& src, int sx, int sy, int w, int h,
              RasterOp op) {
  if (&dst == &src) { // overlapping copy within one picture: go through a copy
    const BitmapBits copy = src;
    CopyRect(dst, dx, dy, copy, sx, sy, w, h, op);
    return;
  }
  std::int64_t x = dx, y = dy, u = sx, v = sy, cw = w, ch = h;
  ClipRun(x, u, cw, dst.Width(), src.Width());
  ClipRun(y, v, ch, dst.Height(), src.Height());
  if (cw <= 0 || ch <= 0) return;
  for (std::int64_t r = 0; r < ch; ++r) {
    std::uint8_t* d = dst.Row(static_cast<int>(y + r)) + x * 4;
    const std::uint8_t* s = src.Row(static_cast<int>(v + r)) + u * 4;
    if (op == RasterOp::kCopy) {
      std::memcpy(d, s, static_cast<std::size_t>(cw) * 4);
      continue;
    }
    for (std::int64_t c = 0; c < cw; ++c) PutPixel(d + c * 4, s + c * 4, op);
  }
}

void StretchRect(BitmapBits& dst, int dx, int dy, int dw, int dh, const BitmapBits& src, int sx,
                 int sy, int sw, int sh, RasterOp op) {
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  if (&dst == &src) {
    const BitmapBits copy = src;
    StretchRect(dst, dx, dy, dw, dh, copy, sx, sy, sw, sh, op);
    return;
  }
  const std::int64_t c0 = std::max<std::int64_t>(dx, 0);
  const std::int64_t c1 = std::min<std::int64_t>(static_cast<std::int64_t>(dx) + dw, dst.Width());
  const std::int64_t r0 = std::max<std::int64_t>(dy, 0);
  const std::int64_t r1 = std::min<std::int64_t>(static_cast<std::int64_t>(dy) + dh, dst.Height());
  if (c0 >= c1 || r0 >= r1) return;
  // Source column of each destination column in [c0, c1); -1 when outside.
  std::vector<std::int64_t> cols(static_cast<std::size_t>(c1 - c0));
  for (std::int64_t c = c0; c < c1; ++c) {
    const std::int64_t i = c - dx;
    const std::int64_t s = sx + (2 * i + 1) * sw / (2 * static_cast<std::int64_t>(dw));
    cols[static_cast<std::size_t>(c - c0)] = (s >= 0 && s < src.Width()) ? s : -1;
  }
  for (std::int64_t r = r0; r < r1; ++r) {
    const std::int64_t j = r - dy;
    const std::int64_t t = sy + (2 * j + 1) * sh / (2 * static_cast<std::int64_t>(dh));
    if (t < 0 || t >= src.Height()) continue;
    std::uint8_t* d = dst.Row(static_cast<int>(r));
    const std::uint8_t* s = src.Row(static_cast<int>(t));
    for (std::int64_t c = c0; c < c1; ++c) {
      const std::int64_t sc = cols[static_cast<std::size_t>(c - c0)];
      if (sc >= 0) PutPixel(d + c * 4, s + sc * 4, op);
    }
  }
}

} // namespace raster
