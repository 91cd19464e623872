// The page preview's pictures on plain bitmaps: the page background and the
// overlay of the composed copies.
#include "shell/page_setup/page_preview_compose.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

using raster::Bgra;
using raster::BitmapBits;

TEST(PreviewBackground, CheckerboardOfEightPixelSquares) {
  BitmapBits bits(20, 18, raster::Rgb(1, 2, 3, 9));
  FillBackgroundCheckerboard(bits);
  EXPECT_EQ(bits.Width(), 20);
  EXPECT_EQ(bits.Height(), 18);
  const Bgra white = raster::Rgb(255, 255, 255), grey = raster::Rgb(204, 204, 204);
  struct Case { int x, y; Bgra want; };
  const Case cases[] = {{0, 0, white}, {7, 7, white}, {8, 0, grey}, {15, 7, grey}, {16, 0, white},
                        {0, 8, grey},  {8, 8, white}, {19, 17, white}, {0, 16, white}};
  for (const Case& c : cases) EXPECT_EQ(bits.Pixel(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(PreviewBackground, PageSizeFollowsThePaper) {
  EXPECT_EQ(PreviewPageSize(595, 842, 310), (raster::Size{304, 430}));  // 430 = round(1.414 x 304)
  EXPECT_EQ(PreviewPageSize(842, 595, 310), (raster::Size{304, 215}));  // too wide: width 304
  EXPECT_EQ(PreviewPageSize(0, 842, 310), (raster::Size{0, 0}));
  EXPECT_EQ(BuildPreviewBackground({4, 4}, 3).Pixel(3, 3), raster::Rgb(0, 0, 0));
  EXPECT_EQ(BuildPreviewBackground({4, 4}, 16).Pixel(0, 0), raster::Rgb(255, 222, 0));
  EXPECT_EQ(BuildPreviewBackground({16, 16}, 17).Pixel(8, 0), raster::Rgb(204, 204, 204));
}

TEST(OverlayOpaquePixels, CopiesOnlyOpaquePixelsAndClipsWithoutShear) {
  BitmapBits src(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) src.SetPixel(x, y, raster::Rgb(10 * x, 10 * y, 1, 255));
  src.SetPixel(1, 0, raster::Rgb(99, 99, 99, 254)); // not opaque: leaves the target
  BitmapBits target(4, 3, raster::Rgb(7, 7, 7));
  OverlayOpaquePixels(src, target, 3, 2); // top-left on column 3, row 2 (from 1)
  EXPECT_EQ(target.Pixel(2, 1), raster::Rgb(0, 0, 1, 255));
  EXPECT_EQ(target.Pixel(3, 1), raster::Rgb(7, 7, 7)); // source (1, 0) not opaque
  EXPECT_EQ(target.Pixel(2, 2), raster::Rgb(0, 10, 1, 255));
  EXPECT_EQ(target.Pixel(3, 2), raster::Rgb(10, 10, 1, 255)); // same column as above: no shear
  EXPECT_EQ(target.Pixel(1, 1), raster::Rgb(7, 7, 7));

  BitmapBits left(4, 3, raster::Rgb(7, 7, 7));
  OverlayOpaquePixels(src, left, 0, 0); // one column and one row off the page
  EXPECT_EQ(left.Pixel(0, 0), raster::Rgb(10, 10, 1, 255));
  EXPECT_EQ(left.Pixel(1, 0), raster::Rgb(20, 10, 1, 255));
  EXPECT_EQ(left.Pixel(0, 1), raster::Rgb(7, 7, 7));
}

} // namespace
} // namespace shell
