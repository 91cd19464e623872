// Small glyphs of the image buttons: the two reset buttons of the sliders
// and the link button of the shape size.
#include "raster/draw.h"
#include "resources/drawings.h"

namespace resources {

// A clockwise circular arrow (reset) around a sun (brightness) or a
// half-dark disc (contrast).
raster::BitmapBits ResetButtonGlyph(bool contrast) {
  raster::BitmapBits bits(16, 16, kButtonFace);
  raster::FrameEllipse(bits, {1, 1, 15, 15}, 2, kGlyphInk);
  raster::FillRect(bits, {9, 0, 16, 7}, kButtonFace); // opening of the arrow
  const raster::Point head[] = {{8, 0}, {12, 3}, {8, 7}};
  raster::FillPolygon(bits, head, raster::FillRule::kAlternate, kGlyphInk);
  if (contrast) {
    raster::FillEllipse(bits, {5, 5, 11, 11}, kGlyphInk);
    raster::FillRect(bits, {8, 6, 10, 10}, raster::Rgb(255, 255, 255));
  } else {
    raster::FillEllipse(bits, {5, 5, 11, 11}, raster::Rgb(230, 160, 0));
  }
  return bits;
}

// Two chain links, joined (linked) or apart with break marks (unlinked).
raster::BitmapBits LinkButtonGlyph(bool linked) {
  raster::BitmapBits bits(16, 16, kButtonFace);
  if (linked) {
    raster::FrameEllipse(bits, {5, 0, 11, 10}, 2, kGlyphInk);
    raster::FrameEllipse(bits, {5, 6, 11, 16}, 2, kGlyphInk);
  } else {
    raster::FrameEllipse(bits, {5, 0, 11, 7}, 2, kGlyphInk);
    raster::FrameEllipse(bits, {5, 9, 11, 16}, 2, kGlyphInk);
    raster::DrawLine(bits, {1, 8}, {4, 8}, raster::Rgb(200, 0, 0));
    raster::DrawLine(bits, {12, 8}, {15, 8}, raster::Rgb(200, 0, 0));
  }
  return bits;
}

} // namespace resources
