/*
 * Lays the rendered image onto the page picture. Copy mode replaces each page pixel under an
 * opaque image pixel with that pixel after contrast and then brightness. Blend mode mixes each
 * such page pixel through BlendPreviewPixel. AdjustedForCopyMode applies the same adjustments to a
 * whole image, so laying its opaque pixels over the page gives the copy-mode result.
 */
#include "image/preview/preview_render_composite.h"

#include "image/separation/ink_adjust.h"

#include <algorithm>

namespace image {

using raster::Bgra;

Bgra BlendPreviewPixel(Bgra image, Bgra page) {
  // Sums cap at 255: page G = 120 plus 150 gives 255.
  const auto plus = [](int v, int add) { return static_cast<std::uint8_t>(std::min(255, v + add)); };
  Bgra out;
  if (BlendsLightWithFullBlue(image)) {
    out.b = 255, out.g = plus(page.g, 150), out.r = plus(page.r, 150);
  } else if (BlendsLight(image)) {
    out.b = plus(page.b, 160), out.g = plus(page.g, 160), out.r = plus(page.r, 160);
  } else {
    // A dark pixel can only darken: page 200 AND image 100 keeps their shared bits, 64.
    out.b = page.b & image.b, out.g = page.g & image.g, out.r = page.r & image.r;
  }
  out.a = 255;
  return out;
}

void CompositePreviewOnBackground(const raster::BitmapBits& image, raster::BitmapBits& page, int x, int y,
                                  const CompositeMode& mode) {
  // The 1-based position becomes a 0-based offset. The arithmetic is in long long, so x - 1 and
  // the page side less the offset cannot overflow int.
  const long long ox = static_cast<long long>(x) - 1, oy = static_cast<long long>(y) - 1;
  // Clipping: y = -2 gives oy = -3, so fromY is 3 and image rows 0 to 2 are skipped.
  const long long fromY = std::max(0LL, -oy), toY = std::min<long long>(image.Height(), page.Height() - oy);
  const long long fromX = std::max(0LL, -ox), toX = std::min<long long>(image.Width(), page.Width() - ox);
  for (long long iy = fromY; iy < toY; ++iy) {
    const Bgra* src = reinterpret_cast<const Bgra*>(image.Row(static_cast<int>(iy)));
    Bgra* dst = reinterpret_cast<Bgra*>(page.Row(static_cast<int>(iy + oy)));
    for (long long ix = fromX; ix < toX; ++ix) {
      Bgra p = src[ix];
      if (p.a != 255) continue;
      Bgra& under = dst[ix + ox];
      if (mode.copy) {
        ApplyContrastToBytes(p.b, p.g, p.r, mode.contrastFactor);
        ApplyBrightnessToBytes(p.b, p.g, p.r, mode.brightnessOffset);
        under = p;
      } else {
        under = BlendPreviewPixel(p, under);
      }
    }
  }
}

raster::BitmapBits AdjustedForCopyMode(const raster::BitmapBits& image, const CompositeMode& mode) {
  raster::BitmapBits out = image;
  for (int y = 0; y < out.Height(); ++y) {
    Bgra* row = reinterpret_cast<Bgra*>(out.Row(y));
    for (int x = 0; x < out.Width(); ++x) {
      Bgra& p = row[x];
      if (p.a != 255) continue;
      ApplyContrastToBytes(p.b, p.g, p.r, mode.contrastFactor);
      ApplyBrightnessToBytes(p.b, p.g, p.r, mode.brightnessOffset);
    }
  }
  return out;
}

} // namespace image
