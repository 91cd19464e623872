#include "pattern/pattern_mask.h"

#include "image/image_state.h"

namespace pattern {

// Until the shape grid is rendered, a pattern print masks nothing.
image::PatternMask BuildPrintPatternMask() {
  const image::State& state = image::ImageState();
  return image::PatternMask(static_cast<std::size_t>(state.imageWidthPx) * static_cast<std::size_t>(state.imageHeightPx), 0);
}

} // namespace pattern
