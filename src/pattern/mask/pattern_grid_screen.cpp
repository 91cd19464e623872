#include <cmath>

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
  bool staggered = false;
  for (float y = 1; y <= frameH; y += stepY) {
    const float start = staggered ? g.staggerStart : g.firstStart;
    for (float x = start; x <= frameW; x += stepX) {
      DrawPatternCell(target, g, CellPlace{x, y, y <= 1, x <= start}, 0, 0, false);
    }
    staggered = !staggered;
  }
}

} // namespace pattern
