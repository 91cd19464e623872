/*
 * Tests the black-folding arithmetic and how FillImageGrids copies a converted picture into the
 * pixel and preview grids. Picture builds a state whose five-byte pixels carry their index in C,
 * so each grid cell shows which loaded pixel it came from. The FillImageGrids tests cover
 * orientation, fitting to the printable area, rejected buffers and grids larger than the picture.
 */
#include "image/grids/image_grids.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace image;

namespace {

TEST(FoldBlack, MatchesTheRealFormulaForEveryPair) {
  for (int k = 0; k < 256; ++k) {
    for (int v = 0; v < 256; ++v) {
      const double kk = k / 255.0;
      // For k 128 and v 100: kk is about 0.502, and 0.502 + 0.498 × 100 / 255 is about 0.697,
      // which rounds to 178 after scaling by 255.
      const double want = std::nearbyint(255 * std::min(1.0, kk + (1 - kk) * v / 255.0));
      ASSERT_EQ(FoldBlack(std::uint8_t(v), std::uint8_t(k)), want) << "k " << k << " v " << v;
    }
  }
  EXPECT_EQ(FoldBlack(77, 0), 77);
  EXPECT_EQ(FoldBlack(0, 255), 255);
  EXPECT_EQ(FoldBlack(0, 128), 128);
  EXPECT_EQ(FoldBlack(100, 128), 178);
}

// A converted picture of w x h pixels whose C is the pixel's index.
State Picture(int w, int h) {
  State s;
  s.loadedWidthPx = s.imageWidthPx = w;
  s.loadedHeightPx = s.imageHeightPx = h;
  s.naturalWidthPt = float(w);
  s.naturalHeightPt = float(h);
  for (int i = 0; i < w * h; ++i) {
    // The index is truncated to a byte, so C repeats every 256 pixels.
    s.imagePixels.insert(s.imagePixels.end(), {std::uint8_t(i), 0, 0, 0, 255});
  }
  s.pixelGrid.Allocate(w, h);
  s.previewGrid.Allocate(w, h);
  return s;
}

TEST(FillImageGrids, RotateSwapsSizesButNotTheGrid) {
  State s = Picture(300, 200);
  shell::PageGeometry page;
  page.zoomFactor = 1;
  // The fields in order are mirror, flip, rotate, printable width and height in points, and a
  // callback that runs when a fit is needed.
  GridFillInputs in{false, false, true, 1000, 1000, {}, {}};
  ASSERT_TRUE(FillImageGrids(s, page, in).filled);
  EXPECT_EQ(s.imageWidthPx, 200);
  EXPECT_EQ(s.imageHeightPx, 300);
  // Natural points equal pixels here and the zoom is 1, so the print size is the rotated pixel
  // size.
  EXPECT_EQ(page.printWidthPt, 200);
  EXPECT_EQ(page.printHeightPt, 300);
  EXPECT_EQ(s.pixelGrid.columns, 300);
  // The rotating fill reverses the columns of each loaded row.
  EXPECT_EQ(s.pixelGrid.At(299, 0).c, 0);
  EXPECT_EQ(s.previewGrid.At(0, 0).c, std::uint8_t(299));
}

TEST(FillImageGrids, MirrorTwiceRestoresTheGrids) {
  State s = Picture(5, 3);
  shell::PageGeometry page;
  FillImageGrids(s, page, {false, false, false, 100, 100, {}, {}});
  const auto first = s.pixelGrid.cells;
  FillImageGrids(s, page, {true, false, false, 100, 100, {}, {}});
  EXPECT_NE(s.pixelGrid.cells[0].c, first[0].c);
  FillImageGrids(s, page, {false, false, false, 100, 100, {}, {}});
  // The mirror flag is absolute, not a toggle, so an unmirrored fill restores the first cells.
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(s.pixelGrid.cells[i].c, first[i].c);
}

TEST(FillImageGrids, FitOnlyWhenLargerThanThePrintableArea) {
  State s = Picture(4, 2); // natural 4 x 2 points
  shell::PageGeometry page;
  page.zoomFactor = 2;     // printed 8 x 4
  int fits = 0;
  GridFillInputs in{false, false, false, 8, 4, [&] { ++fits; }, {}};
  EXPECT_FALSE(FillImageGrids(s, page, in).fitNeeded);
  EXPECT_EQ(page.printWidthPt, 8);
  // The printed height of 4 is now over 3.9, so the fit callback runs once.
  in.printableHeightPt = 3.9f;
  EXPECT_TRUE(FillImageGrids(s, page, in).fitNeeded);
  EXPECT_EQ(fits, 1);
}

TEST(FillImageGrids, DisagreeingBuffersAreNotRead) {
  State s = Picture(4, 2);
  // Ten bytes cannot hold the 4 × 2 × 5 = 40 that the sizes need.
  s.imagePixels.resize(10); // as after a failed conversion
  shell::PageGeometry page;
  EXPECT_FALSE(FillImageGrids(s, page, {true, true, true, 100, 100, {}, {}}).filled);
  State none;
  EXPECT_FALSE(FillImageGrids(none, page, {true, false, true, 100, 100, {}, {}}).filled);
}

TEST(FillImageGrids, CroppedPictureUsesTheTopLeftOfTheGrids) {
  State s = Picture(2, 2);
  s.pixelGrid.Allocate(6, 5);
  s.previewGrid.Allocate(6, 5);
  shell::PageGeometry page;
  ASSERT_TRUE(FillImageGrids(s, page, {true, false, false, 100, 100, {}, {}}).filled);
  // Mirroring row 0 (pixels 0, 1) puts 1 first; row 1 (pixels 2, 3) puts 2 in column 1.
  EXPECT_EQ(s.pixelGrid.At(0, 0).c, 1);
  EXPECT_EQ(s.pixelGrid.At(1, 1).c, 2);
  EXPECT_EQ(s.pixelGrid.At(2, 0).a, 0); // untouched
}

} // namespace
