// Stand-in until the page setup lands: the checkerboard page, no redraw.
#include "shell/page_preview.h"

namespace shell {

raster::BitmapBits& PreviewBackgroundBits() {
  static raster::BitmapBits bits;
  return bits;
}

void FillBackgroundCheckerboard(raster::BitmapBits& bits) {
  for (int y = 0; y < bits.Height(); ++y)
    for (int x = 0; x < bits.Width(); ++x) {
      const int v = ((x / 8 + y / 8) % 2) ? 204 : 255;
      bits.SetPixel(x, y, raster::Rgb(v, v, v));
    }
}

void FillBackgroundCheckerboard() { FillBackgroundCheckerboard(PreviewBackgroundBits()); }

void DrawPagePreview(ui::Dialog) {}

} // namespace shell
