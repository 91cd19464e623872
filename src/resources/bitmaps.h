// The program's own pictures, drawn at run time with raster/ so that they
// come out the same on every machine: the numbered bitmaps the windows use
// and the program icon.
//
// The numbered bitmaps carry A = 0 in every pixel, as pictures loaded from a
// bitmap resource do; they are shown ignoring A. The icon is the exception:
// its A is the opacity (255 opaque, 0 transparent).
#pragma once

#include <span>

#include "raster/bitmap_bits.h"

namespace resources {

// Numbered bitmaps (size in pixels):
//   102, 139, 104, 105  empty-page pictures for preview widths below 300, below
//                       450, below 600 and above (294x416, 444x628, 594x840,
//                       794x1123); they are stretched to the page anyway
//   103, 106            logos, white last / white first (222x56)
//   122                 checkerboard swatch (20x50)
//   123 .. 138          colour swatches (20x20)
//   140, 141            guard shades, grey 170, 169, 169 (104x104)
//   146, 147, 148, 149  toner-order pictures (170x50): white last chosen,
//                       white first chosen, white last not chosen, white
//                       first not chosen
//   160, 161            brightness and contrast reset buttons (16x16)
//   200, 201            size linked / unlinked buttons (16x16)
// Any other number gives the empty picture.
raster::BitmapBits Bitmap(int number);

// Every number Bitmap() knows, ascending.
std::span<const int> BitmapNumbers();

// The program icon (#310) drawn at size x size pixels (16, 32, 48 or any
// size from 8 to 256; other sizes give the empty picture).
inline constexpr int kProgramIconNumber = 310;
raster::BitmapBits ProgramIcon(int size = 32);

} // namespace resources
