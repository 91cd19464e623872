// The page preview of the main window: the empty page picture, the copy
// layout and the composed sheet, and the layout values the print reads.
#pragma once

#include "raster/bitmap_bits.h"
#include "shell/page_setup/page_preview_compose.h"
#include "ui/types.h"

namespace shell {

// The empty page (paper colour or checkerboard) that every redraw composes
// on a copy of. Built with the main window, rebuilt on a paper, background
// or preview-size change.
raster::BitmapBits& PreviewBackgroundBits();

// Rebuilds PreviewBackgroundBits for the current paper, the width of
// PreviewGraphic and the main window's PreviewBackgroundIndex.
void RebuildPreviewBackground(ui::Dialog mainDialog);

// The checkerboard drawn over PreviewBackgroundBits.
void FillBackgroundCheckerboard();

// Redraws the page: copy layout, copy fields, zoom and resolution fields, the
// published gaps and offsets (window slots 2, 3, 7, 8), the composed sheet.
void DrawPagePreview(ui::Dialog mainDialog);

// After a margin change with one copy: fit the image when it no longer fits.
void RefitSingleCopy(ui::Dialog mainDialog);

} // namespace shell
