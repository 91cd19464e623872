// An imported drawing brought to the library's form: 1 high, from the
// origin, y growing downwards.
#include <algorithm>
#include <cmath>

#include "pattern/import/illustrator_reader.h"

namespace pattern {

namespace {

constexpr float kUnset = 1000; // the extremes start here, as the drawing's units rarely reach it

template <class Visit>
void ForEachNode(ShapeRecord& shape, Visit visit) {
  const int count = std::min(shape.polygonCount, kMaxShapePolygons);
  for (int p = 0; p < count; ++p) {
    ShapePolygon& poly = shape.polygons[p];
    const int nodes = std::clamp(poly.nodeCount, 0, kShapePolygonNodes);
    for (int n = 0; n < nodes; ++n) visit(poly.nodes[n]);
  }
}

} // namespace

void NormaliseImportedShape(ShapeRecord& shape) {
  float minX = kUnset, minY = kUnset, maxX = -kUnset, maxY = -kUnset;
  bool any = false;
  ForEachNode(shape, [&](const ShapeNode& n) {
    any = true;
    minX = std::min(minX, n.x);
    minY = std::min(minY, n.y);
    maxX = std::max(maxX, n.x);
    maxY = std::max(maxY, n.y);
  });
  if (!any) return;
  // A drawing lying wholly beyond 1000 points in either direction is not
  // what the importer is for.
  if (minX >= kUnset || minY >= kUnset) {
    shape.polygonCount = kImportUnexpectedFile;
    return;
  }
  const float height = maxY - minY;
  // Every node at one height cannot be made 1 high.
  if (!(height > 0)) {
    shape.polygonCount = kImportUnexpectedFile;
    return;
  }
  const float scale = 1 / height;
  float top = 0;
  bool finite = std::isfinite(scale);
  ForEachNode(shape, [&](ShapeNode& n) {
    n.x = std::max(0.0f, n.x - minX) * scale;
    n.y = std::max(0.0f, n.y - minY) * scale;
    top = std::max(top, n.y);
    finite = finite && std::isfinite(n.x) && std::isfinite(n.y);
  });
  if (!finite) {
    shape.polygonCount = kImportUnexpectedFile;
    return;
  }
  // Illustrator's y grows upwards; the library's grows downwards.
  ForEachNode(shape, [&](ShapeNode& n) { n.y = top - n.y; });
}

} // namespace pattern
