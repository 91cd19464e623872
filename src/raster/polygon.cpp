// Filled polygons under the alternate (even-odd) or winding rule, sampled at
// pixel centres with exact integer crossings.
#include <vector>

#include "raster/draw.h"
#include "raster/span_fill.h"

namespace raster {

namespace {

struct Edge {
  std::int64_t xa, ya, xb, yb; // ya < yb
  int dir;                     // +1 running down, -1 running up
};

struct Crossing {
  std::int64_t x; // first column whose centre is at or right of the edge
  int dir;
};

std::vector<Edge> BuildEdges(std::span<const Point> points, std::int64_t& yMin, std::int64_t& yMax) {
  std::vector<Edge> edges;
  edges.reserve(points.size());
  yMin = detail::kCoordLimit;
  yMax = -detail::kCoordLimit;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    const Point& q = points[(i + 1) % points.size()];
    std::int64_t x0 = detail::ClampCoord(p.x), y0 = detail::ClampCoord(p.y);
    std::int64_t x1 = detail::ClampCoord(q.x), y1 = detail::ClampCoord(q.y);
    if (y0 == y1) continue;
    int dir = 1;
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
      dir = -1;
    }
    edges.push_back({x0, y0, x1, y1, dir});
    yMin = std::min(yMin, y0);
    yMax = std::max(yMax, y1);
  }
  return edges;
}

// Where row y is sampled: through the pixel centres (y + 0.5, columns at
// x + 0.5) or through the top-left corners (y, columns at x).
enum class SamplePoint { kCentre, kCorner };

// Crossing of the edge with the horizontal line through the sample points
// of row y: xc = xa + (y + h - ya) * (xb - xa) / (yb - ya) with h = 0.5 for
// centres, 0 for corners; the first column whose sample point is not left
// of it is ceil(xc - h).
std::int64_t CrossingColumn(const Edge& e, std::int64_t y, SamplePoint at) {
  const std::int64_t span = e.yb - e.ya;
  const std::int64_t d = 2 * span;
  const std::int64_t half = at == SamplePoint::kCentre ? 1 : 0; // h, doubled
  const std::int64_t n = e.xa * d + (2 * y + half - 2 * e.ya) * (e.xb - e.xa);
  return detail::CeilDiv(n - half * span, d);
}

void FillRow(BitmapBits& bits, int y, std::vector<Crossing>& xs, FillRule rule, Bgra colour) {
  std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
  int winding = 0;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    winding += (rule == FillRule::kAlternate) ? 1 : xs[i].dir;
    const bool inside = (rule == FillRule::kAlternate) ? (winding & 1) != 0 : winding != 0;
    if (inside) detail::FillSpan(bits, y, xs[i].x, xs[i + 1].x, colour);
  }
}

void FillPolygonAt(BitmapBits& bits, std::span<const Point> points, FillRule rule, Bgra colour, SamplePoint at) {
  if (points.size() < 3 || bits.Empty()) return;
  std::int64_t yMin, yMax;
  const std::vector<Edge> edges = BuildEdges(points, yMin, yMax);
  const std::int64_t y0 = std::max<std::int64_t>(yMin, 0);
  const std::int64_t y1 = std::min<std::int64_t>(yMax, bits.Height());
  std::vector<Crossing> xs;
  for (std::int64_t y = y0; y < y1; ++y) {
    xs.clear();
    for (const Edge& e : edges)
      if (e.ya <= y && y < e.yb) xs.push_back({CrossingColumn(e, y, at), e.dir});
    FillRow(bits, static_cast<int>(y), xs, rule, colour);
  }
}

} // namespace

void FillPolygon(BitmapBits& bits, std::span<const Point> points, FillRule rule, Bgra colour) {
  FillPolygonAt(bits, points, rule, colour, SamplePoint::kCentre);
}

void FillOutlinedPolygon(BitmapBits& bits, std::span<const Point> points, FillRule rule, Bgra colour) {
  // The outline's pixel (x, y) stands for the point (x, y): sampling the
  // interior at the same points makes the two meet without a seam.
  FillPolygonAt(bits, points, rule, colour, SamplePoint::kCorner);
  FramePolygon(bits, points, colour);
}

void FramePolygon(BitmapBits& bits, std::span<const Point> points, Bgra colour) {
  if (points.empty()) return;
  if (points.size() == 1) {
    bits.SetPixel(points[0].x, points[0].y, colour);
    return;
  }
  for (std::size_t i = 0; i < points.size(); ++i)
    DrawLine(bits, points[i], points[(i + 1) % points.size()], colour);
}

} // namespace raster
