// Copy, stretch and AND combine, with clipping at every edge.
#include <gtest/gtest.h>

#include "raster/draw.h"
#include "raster/picture_text.h"

using namespace raster;

namespace {

// A picture whose every pixel is distinct: red = x, green = y, blue = 7, A = 9.
BitmapBits Numbered(int w, int h) {
  // Every pixel is set explicitly, so red and green later tell exactly which source pixel landed
  // where.
  BitmapBits b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, Rgb(x, y, 7, 9));
  return b;
}

// Its blue of 202 differs from the 7 in every Numbered pixel, so a destination pixel left
// untouched can never be mistaken for a copied one.
const Bgra kBack = Rgb(200, 201, 202, 3);

TEST(CopyRect, ClippedAtAllFourEdges) {
  struct Case {
    int dx, dy, sx, sy, w, h;
  };
  // Fields are dx, dy, sx, sy, w, h. The cases push the rectangle past each edge of both
  // destination and source, and include a source offset beyond the picture and a negative width.
  const Case cases[] = {
      {0, 0, 0, 0, 4, 4},     {-1, -1, 0, 0, 4, 4},  {2, 2, 0, 0, 4, 4},   {-2, 1, 1, 0, 3, 3},
      {1, -2, 0, 1, 3, 5},    {0, 0, -2, -1, 4, 4},  {1, 1, 2, 2, 9, 9},   {3, 0, 0, 0, 1, 4},
      {-5, -5, 0, 0, 4, 4},   {4, 0, 0, 0, 2, 2},    {0, 0, 4, 4, 2, 2},   {0, 0, 0, 0, -1, 3},
  };
  const BitmapBits src = Numbered(4, 4);
  for (const Case& c : cases) {
    BitmapBits dst(4, 4, kBack);
    CopyRect(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // The expected value is recomputed independently. Destination (x, y) takes source (x - dx
        // + sx, y - dy + sy), but only inside the destination rectangle and where that source
        // pixel exists. Example: in case {-1, -1, 0, 0, 4, 4}, dst(0, 0) takes src(1, 1).
        const int u = x - c.dx + c.sx, v = y - c.dy + c.sy;
        const bool inRect = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
        const Bgra want = inRect && src.Contains(u, v) ? src.Pixel(u, v) : kBack;
        EXPECT_EQ(dst.Pixel(x, y), want)
            << "case " << c.dx << "," << c.dy << "," << c.sx << "," << c.sy << " at " << x << "," << y;
      }
    }
  }
}

TEST(CopyRect, WithinOnePictureOverlapping) {
  BitmapBits b = Numbered(5, 1);
  // Copying one pixel right within the same picture: each pixel must receive its old left
  // neighbour, not the value just written (which would repeat pixel 0 across the row).
  CopyRect(b, 1, 0, b, 0, 0, 4, 1);
  EXPECT_EQ(b.Pixel(0, 0), Rgb(0, 0, 7, 9));
  for (int x = 1; x < 5; ++x) EXPECT_EQ(b.Pixel(x, 0), Rgb(x - 1, 0, 7, 9));
}

TEST(CopyRect, AndCombineOfTwoPictures) {
  BitmapBits page(3, 1);
  page.SetPixel(0, 0, Bgra{0xFF, 0xF0, 0x0F, 0xFF});
  page.SetPixel(1, 0, Bgra{0x55, 0xAA, 0x00, 0x81});
  page.SetPixel(2, 0, Bgra{0x12, 0x34, 0x56, 0x78});
  BitmapBits shade(2, 1, Bgra{0x3C, 0xFF, 0xF1, 0x0F}); // smaller: the third pixel stays
  // Each channel is ANDed. For pixel 0: 0xFF & 0x3C = 0x3C and 0x0F & 0xF1 = 0x01. The shade is
  // only 2 wide, so the third pixel keeps its value.
  Combine(page, shade, RasterOp::kAnd);
  EXPECT_EQ(page.Pixel(0, 0), (Bgra{0x3C, 0xF0, 0x01, 0x0F}));
  EXPECT_EQ(page.Pixel(1, 0), (Bgra{0x14, 0xAA, 0x00, 0x01}));
  EXPECT_EQ(page.Pixel(2, 0), (Bgra{0x12, 0x34, 0x56, 0x78}));
}

// Which source column each destination column of a stretch takes.
std::vector<int> StretchedColumns(int srcW, int dstW, int dx = 0, int pictureW = -1) {
  // Stretches a one-row Numbered source into dstW columns starting at dx, inside a picture
  // pictureW wide (dstW when negative). It reports each column's source x, read from red, or -1
  // where kBack remains.
  const BitmapBits src = Numbered(srcW, 1);
  BitmapBits dst(pictureW < 0 ? dstW : pictureW, 1, kBack);
  StretchRect(dst, dx, 0, dstW, 1, src, 0, 0, srcW, 1);
  std::vector<int> cols;
  for (int x = 0; x < dst.Width(); ++x) {
    const Bgra p = dst.Pixel(x, 0);
    cols.push_back(p == kBack ? -1 : p.r);
  }
  return cols;
}

TEST(StretchRect, NearestNeighbourExactMapping) {
  EXPECT_EQ(StretchedColumns(2, 4), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(StretchedColumns(2, 6), (std::vector<int>{0, 0, 0, 1, 1, 1}));
  // The expected columns match floor((i + 0.5) * srcW / dstW), i.e. sampling at destination column
  // centres. For 6 to 2: 0.5 * 3 = 1.5 gives 1, and 1.5 * 3 = 4.5 gives 4.
  EXPECT_EQ(StretchedColumns(4, 2), (std::vector<int>{1, 3}));
  EXPECT_EQ(StretchedColumns(6, 2), (std::vector<int>{1, 4}));
  EXPECT_EQ(StretchedColumns(3, 2), (std::vector<int>{0, 2}));
  EXPECT_EQ(StretchedColumns(2, 3), (std::vector<int>{0, 1, 1}));
  // Equal widths copy one to one. In the clipped cases the mapping stays anchored at dx. With dx =
  // -1, hidden column -1 takes source 0, so visible columns read 0, 1, 1, and column 3 lies
  // outside the 4-wide stretch.
  EXPECT_EQ(StretchedColumns(5, 5), (std::vector<int>{0, 1, 2, 3, 4}));
  // Clipped on the left: the mapping stays anchored at dx.
  EXPECT_EQ(StretchedColumns(2, 4, -1, 4), (std::vector<int>{0, 1, 1, -1}));
  // Clipped on the right.
  EXPECT_EQ(StretchedColumns(2, 4, 2, 4), (std::vector<int>{-1, -1, 0, 0}));
}

TEST(StretchRect, RowsMapLikeColumnsAndSourceOutsideIsSkipped) {
  const BitmapBits src = Numbered(2, 2);
  BitmapBits dst(4, 4, kBack);
  // Doubling both sides turns each source pixel into a 2 x 2 block, so pixel (x, y) comes from (x
  // / 2, y / 2).
  StretchRect(dst, 0, 0, 4, 4, src, 0, 0, 2, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.Pixel(x, y), Rgb(x / 2, y / 2, 7, 9));

  BitmapBits part(4, 1, kBack);
  // The source rectangle covers columns 1 and 2 of a 2-wide source. Column 2 does not exist, so
  // the destination half mapped to it stays kBack.
  StretchRect(part, 0, 0, 4, 1, src, 1, 0, 2, 1); // source rect half outside
  EXPECT_EQ(part.Pixel(0, 0), Rgb(1, 0, 7, 9));
  EXPECT_EQ(part.Pixel(1, 0), Rgb(1, 0, 7, 9));
  EXPECT_EQ(part.Pixel(2, 0), kBack);
  EXPECT_EQ(part.Pixel(3, 0), kBack);

  BitmapBits none(2, 2, kBack);
  // A zero destination width and a negative source height must each draw nothing.
  StretchRect(none, 0, 0, 0, 2, src, 0, 0, 2, 2);
  StretchRect(none, 0, 0, 2, 2, src, 0, 0, 2, -2);
  EXPECT_EQ(none, BitmapBits(2, 2, kBack));
}

TEST(StretchRect, GuardShadeSquareDarkensOnlyItsSquare) {
  // A 104 x 104 shade, its top-left 100 x 100 stretched with AND into a
  // 7 x 5 square of a white page.
  const BitmapBits shade(104, 104, Rgb(170, 169, 169));
  BitmapBits page(12, 9, Rgb(255, 255, 255));
  // White ANDed with the grey gives the grey, so exactly the 7 x 5 square at (3, 2) changes and
  // the rest of the page stays white.
  StretchRect(page, 3, 2, 7, 5, shade, 0, 0, 100, 100, RasterOp::kAnd);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool in = x >= 3 && x < 10 && y >= 2 && y < 7;
      EXPECT_EQ(page.Pixel(x, y), in ? Rgb(170, 169, 169) : Rgb(255, 255, 255)) << x << "," << y;
    }
}

} // namespace
