// A 5 x 7 block font for the few words drawn into our own bitmaps. Upper-case
// letters, digits and the blank; other characters draw nothing.
#pragma once

#include <string_view>

#include "raster/bitmap_bits.h"

namespace resources {

// Width in pixels of `text` at `scale` (6 x scale per character, less the
// trailing gap).
int PixelTextWidth(std::string_view text, int scale);

// Draws `text` with its top-left corner at (x, y), each font pixel a
// scale x scale square.
void DrawPixelText(raster::BitmapBits& bits, int x, int y, std::string_view text, int scale,
                   raster::Bgra colour);

} // namespace resources
