// The page preview of the main window: the empty page picture, the copy
// layout and the composed sheet, and the layout values the print reads.
#pragma once

#include "raster/bitmap_bits.h"
#include "ui/types.h"

namespace shell {

// The empty page (paper colour or checkerboard) that every redraw composes
// on a copy of. Built with the main window, rebuilt on a paper, background
// or preview-size change.
raster::BitmapBits& PreviewBackgroundBits();

// Page picture size for a paper in a preview control `previewWidth` wide:
// height = round(1.414 (previewWidth - 6)), width = round(height PW / PH);
// a width above previewWidth becomes previewWidth - 6 with the height from it.
ui::Size PreviewPageSize(int paperWidthPt, int paperHeightPt, int previewWidth);

// The page colour of PreviewBackgroundIndex 1..16 (17 is the checkerboard).
raster::Bgra SwatchColour(int backgroundIndex);

// A page picture of `size` in the colour of `backgroundIndex`, or the
// checkerboard for 17.
raster::BitmapBits BuildPreviewBackground(ui::Size size, int backgroundIndex);

// Rebuilds PreviewBackgroundBits for the current paper, the width of
// PreviewGraphic and the main window's PreviewBackgroundIndex.
void RebuildPreviewBackground(ui::Dialog mainDialog);

// 8 x 8 squares, white (255) and light grey (204), A = 0, white at top left.
// The size stays as it is.
void FillBackgroundCheckerboard(raster::BitmapBits& bits);
void FillBackgroundCheckerboard(); // PreviewBackgroundBits

// Copies every pixel of `source` whose A is 255 into `target` with the
// source's top-left pixel at column x, row y (counted from 1). Nothing is
// written outside the target.
void OverlayOpaquePixels(const raster::BitmapBits& source, raster::BitmapBits& target, int x, int y);

// Redraws the page: copy layout, copy fields, zoom and resolution fields, the
// published gaps and offsets (window slots 2, 3, 7, 8), the composed sheet.
void DrawPagePreview(ui::Dialog mainDialog);

// After a margin change with one copy: fit the image when it no longer fits.
void RefitSingleCopy(ui::Dialog mainDialog);

} // namespace shell
