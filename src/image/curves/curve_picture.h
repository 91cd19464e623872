// The curve graphic of the Colour Adjust dialog: a 258 x 258 picture of one
// tone curve with its four handles. Handles are found again by the colour of
// the pixel under the mouse, so nothing else may be drawn in a handle colour
// and the drawing is exact (no antialiasing).
#pragma once

#include "image/curves/tone_curves.h"
#include "raster/bitmap_bits.h"

namespace image {

inline constexpr int kCurvePictureSize = 258;

enum class CurveChannel { All, Cyan, Magenta, Yellow, Other };

inline constexpr raster::Bgra kCurveBackground = raster::Rgb(255, 255, 255);
inline constexpr raster::Bgra kCurveReference = raster::Rgb(0, 0, 0);
inline constexpr raster::Bgra kHandleP0 = raster::Rgb(0, 255, 255);
inline constexpr raster::Bgra kHandleP1 = raster::Rgb(255, 0, 0);
inline constexpr raster::Bgra kHandleP2 = raster::Rgb(230, 0, 0);
inline constexpr raster::Bgra kHandleP3 = raster::Rgb(255, 0, 255);

raster::Bgra CurveColour(CurveChannel channel);

// A cleared picture of kCurvePictureSize square.
raster::BitmapBits NewCurvePicture();

// Clears the picture, draws the reference diagonal and the curve (500
// steps) in the channel's colour, then the handles P1, P2, P0, P3.
void DrawCurvePicture(raster::BitmapBits& picture, const ToneCurve& curve, CurveChannel channel);

// The handle whose colour lies under (x, y): 1 = P1, 2 = P2, 3 = P3, 0 none.
// P0 is never picked. Coordinates are clamped into the picture.
int CurveHandleAt(const raster::BitmapBits& picture, int x, int y);

} // namespace image
