/*
 * Builds the seven master shapes from simple geometry and writes them out as a library file. Each
 * generator returns raw nodes in its own units with y growing downwards. Shape moves and scales
 * all outlines of one shape together, names the record and gives each polygon its colour.
 * MasterShapes lists them in library order, and WriteMasterShapeLibrary encodes them back to back.
 */
#include "pattern/library/master_shape_library.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace pattern {

namespace {

using Outline = std::vector<ShapeNode>;

// Corners are evenly spaced on a circle, starting at angle `turn`; with y downwards, a turn of
// -pi/2 puts the first corner straight above the centre.
Outline RegularPolygon(int corners, double radius, double turn) {
  Outline out;
  for (int i = 0; i < corners; ++i) {
    const double a = turn + 2 * std::numbers::pi * i / corners;
    out.push_back({static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))});
  }
  return out;
}

Outline Star() {
  Outline out;
  for (int i = 0; i < 10; ++i) {
    // Ten points, 36 degrees apart, alternate between outer radius 1 and inner radius 0.382, with
    // the first tip at the top.
    const double r = i % 2 == 0 ? 1.0 : 0.382;
    const double a = -std::numbers::pi / 2 + std::numbers::pi * i / 5;
    out.push_back({static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))});
  }
  return out;
}

Outline Heart() {
  Outline out;
  // 64 samples of the parametric heart curve.
  for (int i = 0; i < 64; ++i) {
    const double t = 2 * std::numbers::pi * i / 64;
    const double x = 16 * std::pow(std::sin(t), 3);
    const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    out.push_back({static_cast<float>(x), static_cast<float>(-y)}); // y down
  }
  return out;
}

Outline Cross() {
  const float a = 1.0f / 3, b = 2.0f / 3;
  // The twelve corners of a plus sign in the unit square, each arm a third wide.
  return {{a, 0}, {b, 0}, {b, a}, {1, a}, {1, b}, {b, b}, {b, 1}, {a, 1}, {a, b}, {0, b}, {0, a}, {a, a}};
}

// Moves and scales all outlines together: top at 0, 1 high, left at 0.
ShapeRecord Shape(const char* name, std::vector<Outline> outlines, std::vector<std::uint32_t> colours) {
  float minX = 1e9f, minY = 1e9f, maxY = -1e9f;
  for (const Outline& o : outlines) {
    for (const ShapeNode& n : o) {
      minX = std::min(minX, n.x);
      minY = std::min(minY, n.y);
      maxY = std::max(maxY, n.y);
    }
  }
  // One scale for all outlines keeps them in proportion: in Ring the outer 48-gon spans y -1..1,
  // so the scale is 0.5 and the inner 0.6 outline lands between 0.2 and 0.8.
  const float scale = 1 / (maxY - minY);
  ShapeRecord r;
  SetShapeName(r, name);
  r.polygonCount = static_cast<std::int32_t>(outlines.size());
  for (std::size_t p = 0; p < outlines.size(); ++p) {
    // Callers pass at most 20 outlines of at most 200 nodes each, and one colour per outline.
    ShapePolygon& poly = r.polygons[p];
    poly.nodeCount = static_cast<std::int32_t>(outlines[p].size());
    for (std::size_t i = 0; i < outlines[p].size(); ++i) {
      poly.nodes[i] = {(outlines[p][i].x - minX) * scale, (outlines[p][i].y - minY) * scale};
    }
    r.fillColours[p] = colours[p];
  }
  return r;
}

} // namespace

std::vector<ShapeRecord> MasterShapes() {
  const double pi = std::numbers::pi;
  return {
      Shape("Star", {Star()}, {kShapeBlack}),
      Shape("Heart", {Heart()}, {kShapeBlack}),
      Shape("Triangle", {RegularPolygon(3, 1, -pi / 2)}, {kShapeBlack}),
      Shape("Diamond", {RegularPolygon(4, 1, 0)}, {kShapeBlack}),
      Shape("Hexagon", {RegularPolygon(6, 1, 0)}, {kShapeBlack}),
      Shape("Ring", {RegularPolygon(48, 1, 0), RegularPolygon(48, 0.6, 0)}, {kShapeBlack, kShapeWhite}),
      Shape("Cross", {Cross()}, {kShapeBlack}),
  };
}

bool WriteMasterShapeLibrary(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const ShapeRecord& r : MasterShapes()) {
    const ShapeRecordBytes bytes = EncodeShapeRecord(r);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Checking after close means a failed open, write or final flush all return false.
  out.close();
  return static_cast<bool>(out);
}

} // namespace pattern
