// Drawing steps of the page preview on plain pictures: the guard shades in
// the corners of the printable area and the two frames, and the final
// screen picture of the preview control.
#pragma once

#include "raster/bitmap_bits.h"
#include "raster/size.h"
#include "shell/page_setup/page_preview_layout.h"

namespace shell {

// Page picture size for a paper in a preview control `previewWidth` wide:
// height = round(1.414 (previewWidth - 6)), width = round(height PW / PH);
// a width above previewWidth becomes previewWidth - 6 with the height from it.
raster::Size PreviewPageSize(int paperWidthPt, int paperHeightPt, int previewWidth);

// The page colour of PreviewBackgroundIndex 1..16 (17 is the checkerboard).
raster::Bgra SwatchColour(int backgroundIndex);

// A page picture of `size` in the colour of `backgroundIndex`, or the
// checkerboard for 17.
raster::BitmapBits BuildPreviewBackground(raster::Size size, int backgroundIndex);

// 8 x 8 squares, white (255) and light grey (204), A = 0, white at top left.
// The size stays as it is.
void FillBackgroundCheckerboard(raster::BitmapBits& bits);

// Copies every pixel of `source` whose A is 255 into `target` with the
// source's top-left pixel at column x, row y (counted from 1). Nothing is
// written outside the target.
void OverlayOpaquePixels(const raster::BitmapBits& source, raster::BitmapBits& target, int x, int y);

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
