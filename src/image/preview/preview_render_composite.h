// Laying the rendered image onto the page picture for the media whose
// preview shows the image through the page colour.
#pragma once

#include "raster/bitmap_bits.h"

namespace image {

struct CompositeMode {
  bool copy = false;       // checkerboard page: adjusted copy; otherwise blend
  float contrastFactor = 1; // the print's F (copy mode)
  int brightnessOffset = 0; // the print's B (copy mode)
};

// The image's top-left pixel lands on page column x, row y (counted from 1).
// Only image pixels with A = 255 change the page; parts outside the page are
// clipped (each page pixel takes the image pixel at its own offset).
void CompositePreviewOnBackground(const raster::BitmapBits& image, raster::BitmapBits& page, int x, int y,
                                  const CompositeMode& mode);

// One pixel of the blend: the page pixel under an opaque image pixel.
raster::Bgra BlendPreviewPixel(raster::Bgra image, raster::Bgra page);
// The blend's kinds of image pixel: light (B + G + R above 740), and light
// with B above 245.
inline bool BlendsLight(raster::Bgra image) { return image.b + image.g + image.r > 740; }
inline bool BlendsLightWithFullBlue(raster::Bgra image) { return BlendsLight(image) && image.b > 245; }

// The image as the copy mode lays it: contrast, then brightness, on the
// B, G, R bytes of every opaque pixel. Laying this with opaque pixels
// replacing the page is the copy mode.
raster::BitmapBits AdjustedForCopyMode(const raster::BitmapBits& image, const CompositeMode& mode);

} // namespace image
