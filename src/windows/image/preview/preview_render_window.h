// The preview renderer's window side: reads the main window's controls and
// the settings once per redraw and runs the computing steps of
// preview_render.h.
#pragma once

#include "raster/bitmap_bits.h"
#include "shell/page_setup/page_preview_layout.h"
#include "ui/types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace image {

// The image at preview scale for a page of pageWidthPx x pageHeightPx
// preview pixels: the foil preview for the hot-stamp foil medium, the colour
// preview otherwise. Empty when no image is loaded or the image is smaller
// than one preview pixel.
raster::BitmapBits RenderPreviewImage(ui::Dialog mainDialog, int pageWidthPx, int pageHeightPx);

// Switches the page between the checkerboard (17) and white (6) and rebuilds
// the page picture; any other background stays.
void TogglePreviewBackground(ui::Dialog mainDialog);

// The page background follows Print White: checkerboard with white toner,
// white without. True when it switched.
bool KeepBackgroundInStepWithWhite(ui::Dialog mainDialog);

// Lays every copy of `layout` onto `page` for a medium that shows the image
// through the page: an adjusted copy on the checkerboard, a blend on any
// other background. The labels are read once for all copies.
void CompositePreviewOnBackground(ui::Dialog mainDialog, const raster::BitmapBits& copy, raster::BitmapBits& page,
                                  const shell::CopyLayout& layout);

// The pattern preview's mask (one byte per preview pixel, non-zero = no
// toner) comes from the pattern subsystem through this hook; the arguments
// are the preview size and the scale in preview pixels per millimetre of
// paper. Without a hook nothing is masked.
using PreviewPatternMaskBuilder = std::function<std::vector<std::uint8_t>(int width, int height, double scale)>;
void SetPreviewPatternMaskBuilder(PreviewPatternMaskBuilder builder);

} // namespace image
