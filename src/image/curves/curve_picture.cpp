/*
 * Draws one tone curve with its handles into a square bitmap, and reads a handle back from the
 * pixel under the cursor. The drawing order is background, black diagonal, the 501 curve samples,
 * then the handles. The large P0 and P3 come last, so they cover whatever lies beneath them.
 */
#include "image/curves/curve_picture.h"

#include <algorithm>

#include "raster/draw.h"

namespace image {
namespace {

// Alpha is ignored. P2 differs from P1 only by red 230 against 255, so the match must be exact.
bool SameColour(raster::Bgra a, raster::Bgra b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A filled box reaching `reach` pixels from the centre, its corner pixels
// cut off.
void DrawHandle(raster::BitmapBits& picture, CurvePoint point, int reach, raster::Bgra colour) {
  // Curve value 255 sits on picture row 0.
  const int cx = point.x, cy = 255 - point.y;
  // Reach 3 gives a 7 x 7 box, and reach 6 a 13 x 13 one.
  raster::FillRoundRect(picture, raster::InclusiveBox(cx - reach, cy - reach, cx + reach, cy + reach), 4,
                        4, colour);
}

} // namespace

raster::Bgra CurveColour(CurveChannel channel) {
  switch (channel) {
  case CurveChannel::Cyan: return raster::Rgb(30, 144, 255);
  case CurveChannel::Magenta: return raster::Rgb(255, 20, 147);
  case CurveChannel::Yellow: return raster::Rgb(255, 215, 0);
  case CurveChannel::All: return raster::Rgb(34, 139, 34);
  case CurveChannel::Other: break;
  }
  // Other and any unlisted value draw in black, the reference line's colour.
  return raster::Rgb(0, 0, 0);
}

raster::BitmapBits NewCurvePicture() {
  return raster::BitmapBits(kCurvePictureSize, kCurvePictureSize, kCurveBackground);
}

void DrawCurvePicture(raster::BitmapBits& picture, const ToneCurve& curve, CurveChannel channel) {
  const raster::Bgra colour = CurveColour(channel);
  raster::Fill(picture, kCurveBackground);
  // The pen stops short of its end point; that pixel takes the curve colour.
  raster::DrawLine(picture, {0, 255}, {255, 0}, kCurveReference);
  picture.SetPixel(255, 0, colour);
  for (int i = 0; i <= 500; ++i) {
    const float t = static_cast<float>(i) / 500.0f;
    const CurvePoint point = EvaluateBezier(curve.p[3], curve.p[2], curve.p[1], curve.p[0], t);
    picture.SetPixel(point.x, 255 - point.y, colour);
  }
  DrawHandle(picture, curve.p[1], 3, kHandleP1);
  DrawHandle(picture, curve.p[2], 3, kHandleP2);
  DrawHandle(picture, curve.p[0], 6, kHandleP0);
  DrawHandle(picture, curve.p[3], 6, kHandleP3);
}

int CurveHandleAt(const raster::BitmapBits& picture, int x, int y) {
  // An empty picture returns early, since clamping to Width() - 1 would give an upper bound below
  // zero.
  if (picture.Empty()) return 0;
  x = std::clamp(x, 0, picture.Width() - 1);
  y = std::clamp(y, 0, picture.Height() - 1);
  const raster::Bgra colour = picture.Pixel(x, y);
  if (SameColour(colour, kHandleP1)) return 1;
  if (SameColour(colour, kHandleP2)) return 2;
  if (SameColour(colour, kHandleP3)) return 3;
  return 0;
}

} // namespace image
