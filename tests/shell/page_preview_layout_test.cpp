#include "shell/page_setup/page_preview_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace shell {
namespace {

// A4 shown 304 pixels wide (430 high) with the default margins.
LayoutInputs A4At304(int w, int h) {
  LayoutInputs in;
  in.paperWidthPt = 595;
  in.paperHeightPt = 842;
  in.pageWidthPx = 304;
  in.pageHeightPx = 430;
  in.topPt = 12.96f, in.leftPt = 12.96f, in.rightPt = 12.96f, in.bottomPt = 13.07f;
  in.copyWidthPx = w;
  in.copyHeightPx = h;
  return in;
}

TEST(PagePixelSize, FollowsThePaperAspectWithinThePicture) {
  struct Case { int bw, bh, pw, ph, wantW, wantH; };
  const Case cases[] = {
      {310, 438, 595, 842, 310, 438}, // trunc(438.69)
      {304, 430, 595, 842, 304, 430},
      {304, 300, 595, 842, 211, 300}, // picture not tall enough: full height
      {304, 430, 842, 595, 304, 214}, // landscape
      {304, 430, 0, 842, 0, 0},       // no paper size: no page
  };
  for (const Case& c : cases) {
    const PagePixels p = PagePixelSize(c.bw, c.bh, c.pw, c.ph);
    EXPECT_EQ(p.width, c.wantW) << c.bw << "x" << c.bh;
    EXPECT_EQ(p.height, c.wantH) << c.bw << "x" << c.bh;
  }
}

TEST(LayOutCopies, TopLeftCopySitsOnTheRoundedMargins) {
  LayoutInputs in = A4At304(100, 150);
  in.alignmentCode = 4;
  const CopyLayout o = LayOutCopies(in);
  ASSERT_TRUE(o.valid);
  EXPECT_EQ(o.left, 6); // round(304 x 12 / 595)
  EXPECT_EQ(o.x0, 6);
  EXPECT_EQ(o.imageOffsetXPt, 12); // round(595 x 6 / 304)
  EXPECT_EQ(o.top, 6);
  EXPECT_EQ(o.imageOffsetYPt, 12);
  EXPECT_EQ(o.tileGapXPt, 0);
  EXPECT_EQ(o.mm, 1); // trunc(2.835 x 304 / 595)
}

TEST(LayOutCopies, AlignmentCodesPlaceOneCopyInTheGrid) {
  // aw = 292, ah = 430 - 6 - 7 = 417 (bottom 13 pt is 7 px); copy 100 x 200:
  // sx = 192, sy = 217, hx = 96, hy = 108.
  struct Case { int code, x0, y0; };
  const Case cases[] = {
      {0, 6, 6}, {1, 6, 6},                                    // spread: one copy keeps the corner
      {2, 6 + 96, 6}, {3, 6 + 192, 6}, {4, 6, 6},
      {5, 6, 6 + 108}, {6, 6 + 192, 6 + 108},
      {7, 6 + 96, 6 + 216}, {8, 6 + 192, 6 + 216}, {9, 6, 6 + 216},
  };
  for (const Case& c : cases) {
    LayoutInputs in = A4At304(100, 200);
    in.alignmentCode = c.code;
    const CopyLayout o = LayOutCopies(in);
    EXPECT_EQ(o.spareX, 192);
    EXPECT_EQ(o.spareY, 217);
    EXPECT_EQ(o.x0, c.x0) << "code " << c.code;
    EXPECT_EQ(o.y0, c.y0) << "code " << c.code;
    EXPECT_EQ(o.gapX, 0);
  }
  // With Optimal Layout one copy is centred as a block (code 0 or 1).
  LayoutInputs in = A4At304(100, 200);
  in.optimalLayout = true;
  const CopyLayout o = LayOutCopies(in);
  EXPECT_EQ(o.x0, 6 + 96);
  EXPECT_EQ(o.y0, 6 + 108);
}

TEST(LayOutCopies, SeveralCopiesIgnoreTheAlignmentCell) {
  LayoutInputs in = A4At304(100, 100);
  in.xCopies = 2;
  in.alignmentCode = 8; // bottom right: only for a single copy
  const CopyLayout o = LayOutCopies(in);
  // sx = 292 - 200 - 1 = 91; three spaces of trunc(91 / 3) = 30.
  EXPECT_EQ(o.x0, 6 + 30);
  EXPECT_EQ(o.gapX, 31);
  EXPECT_EQ(o.y0, 6);
}

TEST(LayOutCopies, SpreadSharesNinetySparePixels) {
  LayoutInputs in;
  in.paperWidthPt = 595;
  in.paperHeightPt = 842;
  in.pageWidthPx = 596; // g = trunc(2.8398) = 2
  in.pageHeightPx = 843;
  in.copyWidthPx = 252;
  in.copyHeightPx = 100;
  in.xCopies = 2;
  const CopyLayout o = LayOutCopies(in);
  EXPECT_EQ(o.spareX, 90);
  EXPECT_EQ(o.x0, 30);
  EXPECT_EQ(o.gapX, 32); // 30 + g
  EXPECT_EQ(o.CopyX(2), 30 + 252 + 32);
}

TEST(LayOutCopies, OptimalLayoutPacksTwoCopiesOneMillimetreApart) {
  LayoutInputs in = A4At304(100, 100);
  in.xCopies = 2;
  in.optimalLayout = true;
  const CopyLayout o = LayOutCopies(in);
  EXPECT_EQ(o.gapX, 1);
  EXPECT_EQ(o.tileGapXPt, 2); // round(595 x 1 / 304)
  EXPECT_EQ(o.x0, 6 + 91 / 2);
  EXPECT_EQ(o.gapY, 1); // the packed block keeps its gaps both ways
}

TEST(LayOutCopies, AutomaticTileKeepsCopiesStrictlyInside) {
  struct Case { int w, h, across, down; };
  const Case cases[] = {
      {146, 418, 1, 1}, // exactly half the width (292): two plus a millimetre do not fit
      {145, 207, 2, 2}, // 145 x 2 + 1 = 291 < 292; 207 x 2 + 1 = 415 < 417
      {145, 208, 2, 1}, // 208 x 2 + 1 = 417: not strictly inside
      {97, 139, 2, 2},  // 97 x 3 + 2 = 293 >= 292; 139 x 3 + 2 = 419 >= 417
      {400, 500, 1, 1}, // larger than the area: still one
  };
  for (const Case& c : cases) {
    LayoutInputs in = A4At304(c.w, c.h);
    in.autoTile = true;
    in.xCopies = 7; // ignored with Automatic Tile
    const CopyLayout o = LayOutCopies(in);
    EXPECT_EQ(o.across, c.across) << c.w;
    EXPECT_EQ(o.down, c.down) << c.h;
  }
  EXPECT_EQ(CopiesThatFit(292, 146, 1), 1);
  EXPECT_EQ(CopiesThatFit(292, 145, 1), 2);
  EXPECT_EQ(CopiesThatFit(-50, 10, 1), 0);
}

TEST(LayOutCopies, TypedCountsAreRoundedAndAtLeastOne) {
  struct Case { double typed; int want; };
  const Case cases[] = {{0, 1}, {-3, 1}, {2.5, 2}, {3.5, 4}, {1e30, 1000000}};
  for (const Case& c : cases) {
    LayoutInputs in = A4At304(10, 10);
    in.xCopies = c.typed;
    EXPECT_EQ(LayOutCopies(in).across, c.want) << c.typed;
  }
}

TEST(LayOutCopies, CopiesTooLargeMoveBeforeTheMarginCorner) {
  LayoutInputs in = A4At304(200, 100);
  in.xCopies = 2;
  const CopyLayout spread = LayOutCopies(in);
  EXPECT_EQ(spread.spareX, 292 - 400 - 1);
  EXPECT_EQ(spread.x0, 6 + (-109) / 3); // trunc toward zero
  EXPECT_LT(spread.imageOffsetXPt, 0);
  in.optimalLayout = true;
  const CopyLayout packed = LayOutCopies(in);
  EXPECT_EQ(packed.x0, 6 - 54);
}

TEST(LayOutCopies, NoPrintableAreaDoesNotFail) {
  LayoutInputs in = A4At304(50, 50);
  in.leftPt = 400, in.rightPt = 400; // more margin than paper
  in.autoTile = true;
  const CopyLayout o = LayOutCopies(in);
  EXPECT_TRUE(o.valid);
  EXPECT_LT(o.availWidth, 0);
  EXPECT_EQ(o.across, 1);

  LayoutInputs none = A4At304(50, 50);
  none.paperWidthPt = 0;
  EXPECT_FALSE(LayOutCopies(none).valid);
  // A copy under one preview pixel is laid out all the same.
  LayoutInputs tiny = A4At304(0, 50);
  tiny.xCopies = 2;
  const CopyLayout t = LayOutCopies(tiny);
  EXPECT_TRUE(t.valid);
  EXPECT_EQ(t.gapX, (292 - 1) / 3 + 1); // all of the area but the 1 mm gap is spare
  EXPECT_EQ(t.x0, 6 + (292 - 1) / 3);
}

TEST(LayOutCopies, AbsurdStoredMarginsStayInRange) {
  for (float margin : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    LayoutInputs in = A4At304(50, 50);
    in.rightPt = margin;
    in.topPt = margin;
    in.autoTile = true;
    const CopyLayout o = LayOutCopies(in);
    EXPECT_TRUE(o.valid);
    EXPECT_GE(o.across, 1);
    EXPECT_GE(o.down, 1);
  }
}

// The composing visits only the copies of a row or column that overlap the
// page: a typed count of a million, or a centred block reaching far beyond
// the page, must not keep it busy for minutes.
TEST(CopiesToCompose, VisitsOnlyTheCopiesOnThePage) {
  const struct {
    int first;
    long long step;
    int size, count, page;
    int from, to; // to < from: none
  } cases[] = {
      {6, 50, 40, 3, 304, 1, 3},            // all on the page
      {6, 50, 40, 1000000, 304, 1, 6},      // 6, 56, ..., 256, then 306 is beyond
      {6, 50, 40, 7, 306, 1, 7},            // a copy starting on the last column is still visited
      {6, 0, 40, 1000000, 304, 1, 1},       // no step: only the first
      {-900, -60, 1000, 1000000, 304, 1, 1}, // going backwards: only the first, which reaches the page
      {-900, -60, 40, 1000000, 304, 1, 0},  // ... and none when it does not
      {400, 50, 40, 5, 304, 1, 0},          // the first beyond the page: none
      {-200, 1, 40, 1000000, 304, 163, 505}, // copies 1 to 162 lie wholly left of the page
      {-38, 1, 40, 1000000, 304, 1, 343},   // the first ends on the page's first column
      {-39, 1, 40, 1000000, 304, 2, 344},   // the first ends just before the page
      {-3, 5, 40, 1, 304, 1, 1},            // one copy over the left edge
      {-1000000, 37, 36, 100000, 304, 27028, 27036}, // a packed block centred far to the left
      {6, 50, 40, 0, 304, 1, 0},
  };
  for (const auto& c : cases) {
    const CopyRange r = CopiesToCompose(c.first, c.step, c.size, c.count, c.page);
    if (c.to < c.from) {
      EXPECT_TRUE(r.Empty()) << c.first << " step " << c.step << " count " << c.count;
      continue;
    }
    EXPECT_EQ(r.first, c.from) << c.first << " step " << c.step << " count " << c.count;
    EXPECT_EQ(r.last, c.to) << c.first << " step " << c.step << " count " << c.count;
  }
}

} // namespace
} // namespace shell
