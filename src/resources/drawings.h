// The drawing routine of each family of our bitmaps (internal to resources/).
#pragma once

#include "raster/bitmap_bits.h"

namespace resources {

// Shared colours of the window-side pictures.
inline constexpr raster::Bgra kButtonFace = raster::Rgb(240, 240, 240);
inline constexpr raster::Bgra kGlyphInk = raster::Rgb(60, 60, 60);
inline constexpr raster::Bgra kCyanInk = raster::Rgb(0, 174, 239);
inline constexpr raster::Bgra kMagentaInk = raster::Rgb(236, 0, 140);
inline constexpr raster::Bgra kYellowInk = raster::Rgb(255, 222, 0);
inline constexpr raster::Bgra kWhiteInk = raster::Rgb(255, 255, 255);

raster::BitmapBits PagePicture(int width, int height);
raster::BitmapBits ColourSwatch(raster::Bgra colour);
raster::BitmapBits CheckerboardSwatch();
raster::BitmapBits GuardShade();
raster::BitmapBits Logo(bool whiteFirst);
raster::BitmapBits TonerOrderPicture(bool whiteFirst, bool chosen);
raster::BitmapBits ResetButtonGlyph(bool contrast);
raster::BitmapBits LinkButtonGlyph(bool linked);

} // namespace resources
