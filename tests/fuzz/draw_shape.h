// A small grid of one library shape, drawn as a pattern print would: what a
// shape read from outside bytes must survive.
#pragma once

#include "fuzz_support.h"
#include "pattern/mask/pattern_mask.h"

namespace fuzzsupport {

inline void DrawShapeGrid(const pattern::ShapeRecord& shape) {
  pattern::PatternGridSpec spec;
  spec.kind = pattern::PatternKind::kLibraryShape;
  spec.s = 4;
  spec.w = 3;
  spec.h = 2;
  spec.g = 1;
  spec.shape = &shape;
  const auto plane = pattern::RenderPatternPlane(48, 40, spec, pattern::PitchRounding::kRound, {});
  QLM_FUZZ_CHECK(plane.size() == 48u * 40u);
}

} // namespace fuzzsupport
