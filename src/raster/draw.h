// Exact drawing into a BitmapBits picture: integer coordinates, no
// antialiasing, the same pixels on every machine. Every routine clips to the
// picture; nothing is ever written outside it and nothing fails.
//
// PIXEL RULES (the one place they are stated; tests/raster checks each)
//
// Coordinates are pixel indices, (0, 0) the top-left pixel, x to the right,
// y down. Pixel (x, y) is the unit square from (x, y) to (x + 1, y + 1); its
// centre is (x + 0.5, y + 0.5). Shape coordinates beyond +-2^28 are clamped
// to it (far outside any picture; keeps the integer arithmetic exact).
//
// Box {left, top, right, bottom}: right and bottom are EXCLUSIVE, so a box
// covers columns left .. right - 1 and rows top .. bottom - 1 and is
// (right - left) x (bottom - top) pixels. A box with right < left (or
// bottom < top) is first put in order by swapping. An empty box (zero width
// or height) draws nothing. Callers that think in inclusive corners (both
// corner pixels covered) build the box with InclusiveBox().
//
// FillRect(box):          exactly the pixels of the box.
// FrameRect(box, pen p):  the pixels of the box within p pixels of its edge:
//                         column left .. left + p - 1, column right - p ..
//                         right - 1, the same for rows. The frame lies
//                         inside the box; a box thinner than 2p is filled.
// FillEllipse(box):       a pixel is in when its centre lies in the ellipse
//                         inscribed in the box, boundary included. With
//                         W = right - left, H = bottom - top,
//                         dx = 2x + 1 - (left + right), dy = 2y + 1 - (top + bottom):
//                             dx^2 * H^2 + dy^2 * W^2 <= W^2 * H^2.
//                         Added to that: the middle row(s) of the box in
//                         full and the middle column(s) in full (one when
//                         the size is odd, two when even), which only thin
//                         ellipses need. So the shape is symmetric
//                         left/right and top/bottom, touches all four sides
//                         of the box and never leaves it. 1x1, 2x2 and 3x3
//                         boxes come out as full squares; 4x4 loses its four
//                         corners; 2x8 is 2 wide on every row.
// FrameEllipse(box, p):   the pixels of FillEllipse(box) that are not in
//                         FillEllipse(box shrunk by p on every side).
// FillRoundRect(box, ew, eh): the box with each corner replaced by the
//                         matching quarter of FillEllipse of an ew x eh box
//                         (ew, eh clamped to the box size; 0 gives FillRect).
// FillPolygon(points, rule): a pixel is in when its centre is inside the
//                         closed polygon (last point joined to the first)
//                         under the rule: kAlternate (even-odd: an odd number
//                         of edge crossings) or kWinding (non-zero winding).
//                         A centre exactly on a crossing counts as inside
//                         when the edge is on its left, outside when on its
//                         right, so two polygons sharing an edge never both
//                         take a pixel. Horizontal edges add nothing.
// FillOutlinedPolygon(points, rule): a polygon drawn with a 1-pixel pen of
//                         its own colour: FramePolygon(points) together with
//                         the pixels whose top-left CORNER (x, y) - the point
//                         an outline pixel stands for - is inside under the
//                         rule (ties as in FillPolygon). Interior and outline
//                         meet without a seam, so a polygon drawn over
//                         another with the same rule covers exactly what it
//                         should; axis-parallel polygons come out as
//                         FillPolygon plus the outline.
// DrawLine(a, b):         Bresenham from a towards b; the pixel at a is
//                         drawn, the pixel at b is NOT (as a pen moved from
//                         a to b). Along the major axis one pixel per step;
//                         the minor coordinate steps when the error reaches
//                         half a pixel, ties stepping away from a. Pen width 1.
// FramePolygon(points):   DrawLine along each edge, the last point joined to
//                         the first, so every vertex is drawn (each edge
//                         leaves out only its end, the next edge's start).
//
// Blits copy a source rectangle of one picture onto another:
// CopyRect:    source rect (sx, sy, w, h) to the destination at (dx, dy),
//              pixel for pixel. Any part that lies outside the source or the
//              destination picture (negative coordinates included) is
//              skipped; the rest keeps its place.
// StretchRect: source rect (sx, sy, sw, sh) onto destination rect (dx, dy,
//              dw, dh), nearest neighbour: destination column dx + i takes
//              source column sx + floor((2i + 1) * sw / (2 * dw)), rows the
//              same (the source pixel under the centre of the destination
//              pixel). Integer factors therefore repeat each source pixel
//              exactly k times (up) or take the middle pixel of each group
//              (down). Destination pixels outside the destination picture,
//              or whose source pixel lies outside the source picture, are
//              left as they were. Non-positive sizes draw nothing.
// RasterOp:    kCopy replaces the destination pixel (all four bytes); kAnd
//              stores destination AND source, byte by byte, all four bytes.
#pragma once

#include <span>

#include "raster/bitmap_bits.h"

namespace raster {

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0; // right, bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Box&, const Box&) = default;
};

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A box whose corner pixels (left, top) and (right, bottom) are both covered.
constexpr Box InclusiveBox(int left, int top, int right, int bottom) {
  if (right < left) { int t = left; left = right; right = t; }
  if (bottom < top) { int t = top; top = bottom; bottom = t; }
  return Box{left, top, right + 1, bottom + 1};
}

enum class FillRule { kAlternate, kWinding };
enum class RasterOp { kCopy, kAnd };

void Fill(BitmapBits& bits, Bgra colour);
void FillRect(BitmapBits& bits, Box box, Bgra colour);
void FrameRect(BitmapBits& bits, Box box, int penWidth, Bgra colour);
void FillEllipse(BitmapBits& bits, Box box, Bgra colour);
void FrameEllipse(BitmapBits& bits, Box box, int penWidth, Bgra colour);
void FillRoundRect(BitmapBits& bits, Box box, int cornerWidth, int cornerHeight, Bgra colour);
void FillPolygon(BitmapBits& bits, std::span<const Point> points, FillRule rule, Bgra colour);
void FramePolygon(BitmapBits& bits, std::span<const Point> points, Bgra colour);
void FillOutlinedPolygon(BitmapBits& bits, std::span<const Point> points, FillRule rule, Bgra colour);
void DrawLine(BitmapBits& bits, Point from, Point to, Bgra colour);

void CopyRect(BitmapBits& dst, int dx, int dy, const BitmapBits& src, int sx, int sy, int w, int h,
              RasterOp op = RasterOp::kCopy);
void StretchRect(BitmapBits& dst, int dx, int dy, int dw, int dh, const BitmapBits& src, int sx,
                 int sy, int sw, int sh, RasterOp op = RasterOp::kCopy);

// The whole of `src` onto `dst` at (0, 0) with `op` (kAnd: the AND of two
// pictures where they overlap).
inline void Combine(BitmapBits& dst, const BitmapBits& src, RasterOp op) {
  CopyRect(dst, 0, 0, src, 0, 0, src.Width(), src.Height(), op);
}

} // namespace raster
