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
// does. Each page pixel looks back from the last copy over it only as far as
// the blend stays open, and page pixels under the same copy pixels (the
// copies repeat at their steps) are worked out once.
void BlendCopies(raster::BitmapBits& page, const raster::BitmapBits& copy, const shell::CopyLayout& layout);

} // namespace image
