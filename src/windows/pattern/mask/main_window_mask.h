// The pattern masks of the picture in the main window: its size, the
// page's scale and its Mirror, Rotate and Flip boxes.
#pragma once

#include "pattern/mask/pattern_mask.h"

namespace pattern {

// The print mask of the loaded image (ImageHeightPx rows of ImageWidthPx
// bytes), from the settings and the main window's Mirror, Rotate and Flip.
image::PatternMask BuildPrintPatternMask();

// The preview mask (RenderPreviewPatternMask) from the settings and the
// main window's checks: height rows of width bytes; scale in preview pixels
// per millimetre of paper.
image::PatternMask BuildPreviewPatternMask(int width, int height, float scale);

} // namespace pattern
