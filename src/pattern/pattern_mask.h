// The pattern mask of a print in pattern mode.
#pragma once

#include "image/separation.h"

namespace pattern {

// One byte per printed pixel of the loaded image (ImageWidthPx x
// ImageHeightPx, rows from the top); non-zero means no toner there.
image::PatternMask BuildPrintPatternMask();

} // namespace pattern
