#include "pattern/mask/pattern_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/number_forms.h"
#include "raster/draw.h"

namespace pattern::detail {

namespace {

// Far beyond any picture, yet every sum of a few of them stays exact in a
// double and inside an int.
constexpr double kFar = 1 << 28;

float Tame(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<float>(std::clamp<double>(v, -kFar, kFar));
}

float RoundedSingle(float v) { return static_cast<float>(platform::RoundHalfEven(v)); }

void ScaleLibraryShape(const ShapeRecord& shape, float sx, float sy, PatternGeometry& g) {
  // The extremes start where the shape's own units would never reach, as
  // the pitches depend on it.
  float minX = 1000, minY = 1000, maxX = 0, maxY = 0;
  double loX = kFar, hiX = -kFar, loY = kFar, hiY = -kFar;
  const int count = std::clamp(shape.polygonCount, 0, kMaxShapePolygons);
  for (int p = 0; p < count; ++p) {
    const ShapePolygon& src = shape.polygons[p];
    ScaledPolygon poly;
    poly.white = (shape.fillColours[p] & 0xFFFFFFu) != 0;
    const int nodes = std::clamp(src.nodeCount, 0, kShapePolygonNodes);
    for (int n = 0; n < nodes; ++n) {
      const ShapeNode node{Tame(sx * src.nodes[n].x), Tame(sy * src.nodes[n].y)};
      poly.nodes.push_back(node);
      minX = std::min(minX, node.x);
      minY = std::min(minY, node.y);
      maxX = std::max(maxX, node.x);
      maxY = std::max(maxY, node.y);
      loX = std::min<double>(loX, node.x);
      hiX = std::max<double>(hiX, node.x);
      loY = std::min<double>(loY, node.y);
      hiY = std::max<double>(hiY, node.y);
    }
    g.polygons.push_back(std::move(poly));
  }
  g.minX = minX;
  g.minY = minY;
  g.W = maxX;
  g.H = maxY;
  if (loX > hiX) loX = hiX = loY = hiY = 0; // nothing to draw
  g.reachLeft = loX;
  g.reachRight = hiX;
  g.reachTop = loY;
  g.reachBottom = hiY;
}

void SetBoxReach(PatternGeometry& g) {
  g.reachLeft = std::min<double>(g.minX, g.minX + g.W);
  g.reachRight = std::max<double>(g.minX, g.minX + g.W);
  g.reachTop = std::min<double>(g.minY, g.minY + g.H);
  g.reachBottom = std::max<double>(g.minY, g.minY + g.H);
}

} // namespace

int PixelOf(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(platform::RoundHalfEven(std::clamp(value, -kFar, kFar)));
}

raster::Bgra ShapeColour(const PatternGeometry& g) { return g.invert ? raster::Rgb(255, 255, 255) : raster::Rgb(0, 0, 0); }
raster::Bgra BackgroundColour(const PatternGeometry& g) {
  return g.invert ? raster::Rgb(0, 0, 0) : raster::Rgb(255, 255, 255);
}

PatternGeometry ComputePatternGeometry(const PatternGridSpec& spec, float frameW, float frameH) {
  PatternGeometry g;
  g.kind = spec.kind;
  g.invert = spec.invert;
  const float s = Tame(spec.s);
  const float sw = Tame(s * Tame(spec.w)), sh = Tame(s * Tame(spec.h));
  g.G = Tame(s * Tame(spec.g));
  switch (spec.kind) {
  case PatternKind::kEllipse:
  case PatternKind::kRectangle:
    g.W = sw;
    g.H = sh;
    g.pitchX = g.W + g.G;
    g.pitchY = g.H + g.G;
    // The 45-degree screen packs ellipse rows closer: 0.13 of the pitch less.
    if (spec.kind == PatternKind::kEllipse && spec.screen45) g.pitchY = g.pitchY * 0.87f;
    SetBoxReach(g);
    break;
  case PatternKind::kVerticalBands:
    g.W = sw;
    g.H = frameH;
    g.pitchX = g.W + g.G;
    g.pitchY = 1;
    SetBoxReach(g);
    break;
  case PatternKind::kHorizontalBands:
    g.W = frameW;
    g.H = sh;
    g.pitchX = 1;
    g.pitchY = g.H + g.G;
    SetBoxReach(g);
    break;
  case PatternKind::kLibraryShape: {
    const ShapeRecord empty;
    const ShapeRecord& shape = spec.shape ? *spec.shape : empty;
    ScaleLibraryShape(shape, sw, sh, g);
    const float factor = Tame(spec.screen45 ? shape.rowGapFactor45 : shape.rowGapFactor0);
    g.pitchX = (g.W - g.minX) + g.G;
    g.pitchY = ((g.H - g.minY) + g.G) * (1 + factor);
    break;
  }
  }
  const bool bands = spec.kind == PatternKind::kVerticalBands || spec.kind == PatternKind::kHorizontalBands;
  if (bands) {
    // Alternating between 1 and 0 leaves the bands where they are: only the
    // first row (vertical) or the first cell (horizontal) draws.
    g.firstStart = 1;
    g.staggerStart = 0;
  } else if (spec.screen45) {
    // Half a pitch; W is maxX for a library shape.
    g.staggerStart = RoundedSingle(g.W / 2 + g.G / 2);
  }
  g.pitchX = Tame(g.pitchX);
  g.pitchY = Tame(g.pitchY);
  return g;
}

double OverlapDepth(const PatternGeometry& g, double stepX, double stepY) {
  const double across = (g.reachRight - g.reachLeft) / stepX + 1;
  const double down = (g.reachBottom - g.reachTop) / stepY + 1;
  switch (g.kind) {
  case PatternKind::kVerticalBands: return across; // one row only
  case PatternKind::kHorizontalBands: return down; // one cell per row
  default: return across * down;
  }
}

std::int64_t RowsAboveFirst(const PatternGeometry& g, double stepY) {
  if (g.kind == PatternKind::kVerticalBands || !(stepY >= 1)) return 0;
  const double reach = 1 + g.reachBottom + kReachSlack; // from a row at y to drawing row 0
  return reach > 0 ? static_cast<std::int64_t>(std::floor(reach / stepY)) : 0;
}

std::int64_t CellsLeftOfFirst(const PatternGeometry& g, double start, double stepX) {
  if (g.kind == PatternKind::kHorizontalBands || !(stepX >= 1)) return 0;
  const double reach = start + g.reachRight + kReachSlack; // from a cell at x to drawing column 0
  return reach > 0 ? static_cast<std::int64_t>(std::floor(reach / stepX)) : 0;
}

bool OverlapsTooDeeply(const PatternGeometry& g, double stepX, double stepY) {
  return OverlapDepth(g, stepX, stepY) > 4096;
}

void DrawPatternCell(raster::BitmapBits& bits, const PatternGeometry& g, const CellPlace& cell, int offX, int offY,
                     bool inclusive) {
  const raster::Bgra ink = ShapeColour(g);
  const auto box = [&](double l, double t, double r, double b) {
    const int left = PixelOf(l) - offX, top = PixelOf(t) - offY;
    const int right = PixelOf(r) - offX, bottom = PixelOf(b) - offY;
    return inclusive ? raster::InclusiveBox(left, top, right, bottom) : raster::Box{left, top, right, bottom};
  };
  const double x = cell.x, y = cell.y;
  switch (g.kind) {
  case PatternKind::kEllipse:
    raster::FillEllipse(bits, box(x + g.minX, y + g.minY, x + g.minX + g.W, y + g.minY + g.H), ink);
    break;
  case PatternKind::kRectangle:
    raster::FillRect(bits, box(x + g.minX, y + g.minY, x + g.minX + g.W, y + g.minY + g.H), ink);
    break;
  case PatternKind::kVerticalBands:
    if (cell.firstRow) raster::FillRect(bits, box(x + g.minX, g.minY, x + g.minX + g.W, g.H), ink);
    break;
  case PatternKind::kHorizontalBands:
    if (cell.firstCell) raster::FillRect(bits, box(g.minX, y + g.minY, g.W, y + g.minY + g.H), ink);
    break;
  case PatternKind::kLibraryShape: {
    std::vector<raster::Point> points;
    for (const ScaledPolygon& poly : g.polygons) {
      if (poly.nodes.size() < 2) continue;
      const raster::Bgra colour = g.invert ? ink : (poly.white ? raster::Rgb(255, 255, 255) : raster::Rgb(0, 0, 0));
      points.clear();
      for (const ShapeNode& n : poly.nodes) points.push_back({PixelOf(n.x + x) - offX, PixelOf(n.y + y) - offY});
      // The outline pen is the fill colour, one pixel wide; black and white
      // polygons share one coverage rule, so a white one cuts its hole
      // exactly.
      raster::FillOutlinedPolygon(bits, points, raster::FillRule::kAlternate, colour);
    }
    break;
  }
  }
}

} // namespace pattern::detail
