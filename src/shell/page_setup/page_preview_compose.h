// Drawing steps of the page preview on plain pictures: the guard shades in
// the corners of the printable area and the two frames, and the final
// screen picture of the preview control.
#pragma once

#include "raster/bitmap_bits.h"
#include "shell/page_setup/page_preview_layout.h"

namespace shell {

// The preview control's picture: grey (128) of the control's size with the
// top-left Pw x Ph pixels of `composed` at its top-left corner (a clipped
// copy, never a re-read of the rows at another width).
raster::BitmapBits ScreenPicture(const raster::BitmapBits& composed, int pageWidthPx, int pageHeightPx,
                                 int controlWidth, int controlHeight);

// One inch squares darkened (AND with the guard shades #140 / #141) inside
// the four corners of the printable area.
void DrawGuardAreas(raster::BitmapBits& screen, const CopyLayout& layout, int pageWidthPx,
                    int pageHeightPx, int paperWidthPt, int paperHeightPt);

// The printable area outlined in blue, the page in black.
void DrawPageFrames(raster::BitmapBits& screen, const CopyLayout& layout, int pageWidthPx, int pageHeightPx);

} // namespace shell
