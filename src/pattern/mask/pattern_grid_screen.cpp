#include <cmath>
#include <cstdint>

#include "pattern/mask/pattern_geometry.h"
#include "raster/draw.h"

namespace pattern {

using namespace detail;

namespace {

// Steps below one pixel would never end on a real screen; a negative pitch
// runs no rows at all.
bool UsableStep(float pitch, float& step) {
  if (!(pitch >= 0)) return false;
  step = pitch < 1 ? 1.0f : pitch;
  return true;
}

void DrawRow(raster::BitmapBits& target, const PatternGeometry& g, float y, float start, float stepX, float frameW) {
  // The cells left of the first one as the masks have them, leftmost first,
  // so that the left column is covered as the columns right of it are.
  for (std::int64_t j = CellsLeftOfFirst(g, start, stepX); j >= 1; --j) {
    const float x = start - static_cast<float>(j) * stepX;
    DrawPatternCell(target, g, CellPlace{x, y, y <= 1, x <= start}, 0, 0, false);
  }
  for (float x = start; x <= frameW; x += stepX) {
    DrawPatternCell(target, g, CellPlace{x, y, y <= 1, x <= start}, 0, 0, false);
  }
}

} // namespace

void DrawPatternGrid(raster::BitmapBits& target, const PatternGridSpec& spec) {
  const float frameW = static_cast<float>(target.Width()), frameH = static_cast<float>(target.Height());
  const PatternGeometry g = ComputePatternGeometry(spec, frameW, frameH);
  raster::Fill(target, BackgroundColour(g));
  float stepX = 0, stepY = 0;
  if (!UsableStep(g.pitchX, stepX) || !UsableStep(g.pitchY, stepY)) return;
  // As the masks: cells that deep are shown covering everything.
  if (OverlapsTooDeeply(g, stepX, stepY)) {
    raster::Fill(target, ShapeColour(g));
    return;
  }
  // The rows above the first one as the masks have them, top down, so that
  // the top pixel row is covered as the rows below it are.
  for (std::int64_t k = -RowsAboveFirst(g, stepY); k < 0; ++k) {
    DrawRow(target, g, 1 + static_cast<float>(k) * stepY, RowStart(g, k), stepX, frameW);
  }
  std::int64_t k = 0;
  for (float y = 1; y <= frameH; y += stepY, ++k) DrawRow(target, g, y, RowStart(g, k), stepX, frameW);
}

} // namespace pattern
