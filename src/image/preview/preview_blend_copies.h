// The blend of every copy of the page preview for the media that show the
// image through the page, on any page but the checkerboard. Unlike opaque
// pixels, blended ones mix with what lies under them, so a page pixel under
// many overlapping copies depends on more than the last of them.
#pragma once

#include "raster/bitmap_bits.h"
#include "shell/page_setup/page_preview_layout.h"

namespace image {

// Blends every copy of the layout onto `page` as blending them one by one in
// drawing order (columns from the left, in each column rows from the top)
// does. The copy pixels over a page pixel are joined into one function of
// the page pixel (preview_blend_functions.h) along windows that slide over
// the copy as the page pixels move on, so the work grows with the page and
// the copy, not with the number of copies over a pixel.
void BlendCopies(raster::BitmapBits& page, const raster::BitmapBits& copy, const shell::CopyLayout& layout);

} // namespace image
