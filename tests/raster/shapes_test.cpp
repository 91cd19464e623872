// Pixel rules of rectangles, ellipses, rounded rectangles, polygons and
// lines (the rules are stated in raster/draw.h).
#include <gtest/gtest.h>

#include <vector>

#include "raster/draw.h"
#include "raster/picture_text.h"

using namespace raster;
using rastertest::Art;
using rastertest::kInk;
using rastertest::Paper;

namespace {

// A picture size, a box to draw in it, and the expected Art text: '#' for ink, '.' for paper, rows
// joined by '/'.
struct BoxCase {
  int pw, ph;
  Box box;
  const char* art;
};

TEST(FillRect, CoversLeftAndTopEdgesButNotRightAndBottom) {
  // Box fields print as left, top, right, bottom, with right and bottom exclusive: {1, 1, 4, 3}
  // covers x 1..3, y 1..2. Swapped corners give the same pixels. InclusiveBox names the last pixel
  // instead, so (1, 1, 3, 2) matches too.
  const BoxCase cases[] = {
      {5, 4, {1, 1, 4, 3}, "...../.###./.###./....."},
      {5, 4, {4, 3, 1, 1}, "...../.###./.###./....."},          // corners swapped
      {5, 4, InclusiveBox(1, 1, 3, 2), "...../.###./.###./....."}, // inclusive corners
      {4, 4, {-2, -2, 2, 2}, "##../##../..../...."},               // clipped at negative
      {4, 4, {3, 3, 9, 9}, "..../..../..../...#"},                 // clipped right and bottom
      {4, 2, {1, 0, 1, 2}, "..../...."},                           // zero width
      {3, 2, {0, 0, 3, 2}, "###/###"},
  };
  for (const BoxCase& c : cases) {
    BitmapBits b = Paper(c.pw, c.ph);
    FillRect(b, c.box, kInk);
    EXPECT_EQ(Art(b), c.art) << c.box.left << "," << c.box.top << "," << c.box.right << ","
                             << c.box.bottom;
  }
}

TEST(FrameRect, PenLiesInsideTheBox) {
  BitmapBits b = Paper(6, 5);
  // A 1-pixel pen runs along the inside of the exclusive box, on columns 0 and 4 and rows 0 and 3;
  // column 5 and row 4 stay paper.
  FrameRect(b, {0, 0, 5, 4}, 1, kInk);
  EXPECT_EQ(Art(b), "#####./#...#./#...#./#####./......");

  BitmapBits w = Paper(6, 6);
  FrameRect(w, {0, 0, 6, 6}, 2, kInk);
  EXPECT_EQ(Art(w), "######/######/##..##/##..##/######/######");

  BitmapBits thin = Paper(4, 3);
  // Three rows cannot hold two pens of width 2 without overlap, so the bands merge and the whole
  // box is inked.
  FrameRect(thin, {0, 0, 4, 3}, 2, kInk); // thinner than two pens: filled
  EXPECT_EQ(Art(thin), "####/####/####");
}

TEST(FillEllipse, SmallBoxesAreByteExact) {
  // The exact masks show the rules. Up to 3 x 3, and any box only 1 or 2 pixels tall or wide,
  // stays a full rectangle. From 4 x 4 on, the corner pixels drop; 8 x 3 loses its corners while 9
  // x 2 does not.
  const BoxCase cases[] = {
      {1, 1, {0, 0, 1, 1}, "#"},
      {2, 2, {0, 0, 2, 2}, "##/##"},
      {3, 3, {0, 0, 3, 3}, "###/###/###"},
      {4, 4, {0, 0, 4, 4}, ".##./####/####/.##."},
      {5, 5, {0, 0, 5, 5}, ".###./#####/#####/#####/.###."},
      {6, 6, {0, 0, 6, 6}, ".####./######/######/######/######/.####."},
      {7, 3, {0, 0, 7, 3}, ".#####./#######/.#####."},
      {5, 5, InclusiveBox(0, 0, 4, 4), ".###./#####/#####/#####/.###."},
      {3, 1, {0, 0, 3, 1}, "###"},
      {1, 3, {0, 0, 1, 3}, "#/#/#"},
      {2, 8, {0, 0, 2, 8}, "##/##/##/##/##/##/##/##"}, // thin: middle columns kept
      {8, 3, {0, 0, 8, 3}, ".######./########/.######."},
      {9, 2, {0, 0, 9, 2}, "#########/#########"},
  };
  for (const BoxCase& c : cases) {
    BitmapBits b = Paper(c.pw, c.ph);
    FillEllipse(b, c.box, kInk);
    EXPECT_EQ(Art(b), c.art) << c.box.Width() << "x" << c.box.Height();
  }
}

TEST(FillEllipse, EveryBoxGivesASymmetricShapeTouchingAllFourSides) {
  // Every box from 1 x 1 to 24 x 24 is drawn with a 2-pixel margin. Each must keep its ink inside
  // the box, be mirror symmetric both ways, and touch all four box edges.
  for (int w = 1; w <= 24; ++w) {
    for (int h = 1; h <= 24; ++h) {
      BitmapBits b = Paper(w + 4, h + 4);
      FillEllipse(b, {2, 2, 2 + w, 2 + h}, kInk);
      bool left = false, right = false, top = false, bottom = false;
      for (int y = 0; y < h + 4; ++y) {
        for (int x = 0; x < w + 4; ++x) {
          const bool in = b.Pixel(x, y) == kInk;
          const bool inBox = x >= 2 && x < 2 + w && y >= 2 && y < 2 + h;
          ASSERT_FALSE(in && !inBox) << w << "x" << h << " leaves its box at " << x << "," << y;
          if (!inBox) continue;
          // Column x mirrors to 2 + w - 1 - (x - 2). For w = 5, column 2 pairs with 6 and column 4
          // with itself.
          ASSERT_EQ(in, b.Pixel(2 + w - 1 - (x - 2), y) == kInk) << w << "x" << h;
          ASSERT_EQ(in, b.Pixel(x, 2 + h - 1 - (y - 2)) == kInk) << w << "x" << h;
          left |= in && x == 2;
          right |= in && x == 1 + w;
          top |= in && y == 2;
          bottom |= in && y == 1 + h;
        }
      }
      EXPECT_TRUE(left && right && top && bottom) << w << "x" << h;
    }
  }
}

TEST(FillEllipse, ClippingDoesNotChangeTheShape) {
  BitmapBits big = Paper(20, 20);
  FillEllipse(big, {3, 4, 14, 11}, kInk);
  BitmapBits clipped = Paper(8, 8);
  // Moving {3, 4, 14, 11} by (-5, -5) gives {-2, -1, 9, 6}. The expected result is the 8 x 8
  // window of the big picture starting at (5, 5), so clipping must not change which pixels the
  // ellipse covers.
  FillEllipse(clipped, {-2, -1, 9, 6}, kInk); // same ellipse moved by (-5, -5)
  BitmapBits expected = Paper(8, 8);
  CopyRect(expected, 0, 0, big, 5, 5, 8, 8);
  EXPECT_EQ(Art(clipped), Art(expected));
}

TEST(FillEllipse, LargeBoxStaysExact) {
  // A circle 2^28 - 1 pixels across: its top row still covers the columns
  // around the centre (products beyond 64 bits decide it).
  BitmapBits b = Paper(3, 1);
  // Both sides are 2^28 - 1. The box's columns run from -2^27 + 2 to 2^27, so the centre column is
  // 1 and the 3-pixel picture shows columns 0 to 2 of the top row.
  FillEllipse(b, {-(1 << 27) + 2, 0, (1 << 27) + 1, (1 << 28) - 1}, kInk);
  EXPECT_EQ(Art(b), "###"); // top row around the centre column
  BitmapBits row = Paper(3, 1);
  // A 3-wide box from y = -10000 to 10000 inclusive: picture row 0 is its middle row, where all
  // three columns are inside.
  FillEllipse(row, {0, -10000, 3, 10001}, kInk);
  EXPECT_EQ(Art(row), "###");
}

TEST(FrameEllipse, RingBetweenTheBoxAndTheBoxShrunkByThePen) {
  BitmapBits b = Paper(5, 5);
  // The ring is the 5 x 5 ellipse minus the ellipse of the box shrunk by the pen on each side.
  // That inner 3 x 3 ellipse is a full square, so a 3 x 3 hole remains.
  FrameEllipse(b, {0, 0, 5, 5}, 1, kInk);
  EXPECT_EQ(Art(b), ".###./#...#/#...#/#...#/.###.");

  BitmapBits s = Paper(2, 2);
  // Shrinking a 2 x 2 box by 1 on each side leaves no inside, so the result is the filled ellipse.
  FrameEllipse(s, {0, 0, 2, 2}, 1, kInk); // no inside left: filled
  EXPECT_EQ(Art(s), "##/##");
}

TEST(FillRoundRect, CornersAreEllipseQuarters) {
  BitmapBits b = Paper(6, 4);
  // 4 x 4 corners take their shape from quarters of the 4 x 4 ellipse, which drops only the
  // outermost corner pixel, as in the 4 x 4 FillEllipse case. The straight edges lie between.
  FillRoundRect(b, {0, 0, 6, 4}, 4, 4, kInk);
  EXPECT_EQ(Art(b), ".####./######/######/.####.");

  BitmapBits whole = Paper(5, 5);
  // Corner sizes above the box size behave as the box size, giving the 5 x 5 ellipse. Zero corners
  // give the plain rectangle.
  FillRoundRect(whole, {0, 0, 5, 5}, 9, 9, kInk); // corners larger than the box: an ellipse
  EXPECT_EQ(Art(whole), ".###./#####/#####/#####/.###.");

  BitmapBits square = Paper(3, 2);
  FillRoundRect(square, {0, 0, 3, 2}, 0, 0, kInk);
  EXPECT_EQ(Art(square), "###/###");
}

TEST(FillPolygon, TriangleSampledAtPixelCentres) {
  BitmapBits b = Paper(5, 5);
  const Point tri[] = {{0, 0}, {4, 0}, {0, 4}};
  // A pixel is inked when its centre (x + 0.5, y + 0.5) lies inside, here when x + y < 3. That
  // gives 3, 2, 1 pixels in rows 0 to 2. Centres exactly on the hypotenuse, where x + y = 3, stay
  // paper.
  FillPolygon(b, tri, FillRule::kAlternate, kInk);
  EXPECT_EQ(Art(b), "###../##.../#..../...../.....");
}

TEST(FillPolygon, RectangleAsPolygonMatchesFillRect) {
  BitmapBits a = Paper(7, 6), b = Paper(7, 6);
  const Point quad[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  // With centre sampling the polygon covers x 1..4 and y 1..3, the same pixels as the exclusive
  // box {1, 1, 5, 4}.
  FillPolygon(a, quad, FillRule::kAlternate, kInk);
  FillRect(b, {1, 1, 5, 4}, kInk);
  EXPECT_EQ(Art(a), Art(b));
}

TEST(FillPolygon, SharedEdgeTakesEachPixelOnce) {
  // Two triangles splitting a square along its diagonal: together exactly
  // the square, no pixel in both.
  BitmapBits a = Paper(8, 8), b = Paper(8, 8);
  // Centres where x + y = 7 lie exactly on the shared diagonal. EXPECT_NE requires every pixel,
  // including those, to be inked in exactly one of the two triangles.
  const Point t1[] = {{0, 0}, {8, 0}, {0, 8}};
  const Point t2[] = {{8, 0}, {8, 8}, {0, 8}};
  FillPolygon(a, t1, FillRule::kAlternate, kInk);
  FillPolygon(b, t2, FillRule::kAlternate, kInk);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_NE(a.Pixel(x, y) == kInk, b.Pixel(x, y) == kInk) << x << "," << y;
}

TEST(FillPolygon, SelfIntersectingStarByRule) {
  // Visiting the five tips in this order draws a pentagram whose edges cross. (10, 11) lies in the
  // inner pentagon.
  const Point star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
  BitmapBits alt = Paper(21, 21), wind = Paper(21, 21);
  FillPolygon(alt, star, FillRule::kAlternate, kInk);
  FillPolygon(wind, star, FillRule::kWinding, kInk);
  // The inner pentagon is crossed twice: empty by the alternate rule,
  // filled by the winding rule. Tips are filled by both.
  EXPECT_NE(alt.Pixel(10, 11), kInk);
  EXPECT_EQ(wind.Pixel(10, 11), kInk);
  for (const Point p : {Point{10, 2}, Point{2, 7}, Point{18, 7}, Point{5, 18}, Point{15, 18}}) {
    EXPECT_EQ(alt.Pixel(p.x, p.y), kInk) << p.x << "," << p.y;
    EXPECT_EQ(wind.Pixel(p.x, p.y), kInk) << p.x << "," << p.y;
  }
  // Outside the star stays paper in both.
  EXPECT_NE(alt.Pixel(0, 0), kInk);
  EXPECT_NE(wind.Pixel(10, 19), kInk);
}

TEST(FillPolygon, HoleByBridgedContour) {
  // Outer square, a bridge in, an inner square run the same way, back out.
  const Point ring[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0},
                        {2, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 2}};
  // The bridge from (0, 0) to (2, 2) and the closing edge back run in opposite directions and
  // cancel. The inner square runs the same way as the outer, so the hole is enclosed twice: the
  // alternate (odd) rule leaves it empty, and the winding rule fills it.
  BitmapBits alt = Paper(8, 8), wind = Paper(8, 8);
  FillPolygon(alt, ring, FillRule::kAlternate, kInk);
  FillPolygon(wind, ring, FillRule::kWinding, kInk);
  EXPECT_EQ(Art(alt), "########/########/##....##/##....##/##....##/##....##/########/########");
  EXPECT_EQ(Art(wind), "########/########/########/########/########/########/########/########");
}

TEST(FillPolygon, ClippedAtNegativeCoordinatesAndTooFewPoints) {
  BitmapBits b = Paper(4, 4);
  const Point quad[] = {{-10, -10}, {2, -10}, {2, 2}, {-10, 2}};
  // Only the part at x, y 0..1 is visible; the rest lies at negative coordinates.
  FillPolygon(b, quad, FillRule::kAlternate, kInk);
  EXPECT_EQ(Art(b), "##../##../..../....");

  BitmapBits none = Paper(3, 3);
  const Point two[] = {{0, 0}, {2, 2}};
  // Two points enclose no area, so nothing is drawn.
  FillPolygon(none, two, FillRule::kAlternate, kInk);
  EXPECT_EQ(Art(none), ".../.../...");
}

// Interior and outline of one polygon meet without a seam: every row and
// every column of a convex polygon is a single run, and an axis-parallel
// one is its inclusive box.
TEST(FillOutlinedPolygon, InteriorAndOutlineMeetWithoutASeam) {
  // The shapes mix shallow, steep and thin edges. runs counts separate ink runs along one row or
  // column, so any seam between interior and outline shows up as a second run.
  const std::vector<std::vector<Point>> polygons = {
      {{2, 1}, {30, 9}, {17, 28}},                                 // shallow and steep edges
      {{12, 0}, {24, 7}, {24, 19}, {12, 26}, {0, 19}, {0, 7}},     // hexagon
      {{9, 0}, {18, 13}, {9, 27}, {0, 13}},                        // diamond
      {{1, 1}, {30, 4}, {29, 6}, {2, 3}},                          // sliver
  };
  for (const auto& poly : polygons) {
    BitmapBits b = Paper(32, 30);
    FillOutlinedPolygon(b, poly, FillRule::kAlternate, kInk);
    const auto runs = [&](int n, bool row) {
      int count = 0;
      bool prev = false;
      for (int i = 0; i < (row ? 32 : 30); ++i) {
        const bool ink = (row ? b.Pixel(i, n) : b.Pixel(n, i)) == kInk;
        count += ink && !prev;
        prev = ink;
      }
      return count;
    };
    for (int y = 0; y < 30; ++y) ASSERT_LE(runs(y, true), 1) << Art(b) << " row " << y;
    for (int x = 0; x < 32; ++x) ASSERT_LE(runs(x, false), 1) << Art(b) << " column " << x;
  }
  BitmapBits a = Paper(7, 6), b = Paper(7, 6);
  const Point quad[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  FillOutlinedPolygon(a, quad, FillRule::kAlternate, kInk);
  // With the outline added, the right and bottom vertices are inked too, giving x 1..5 and y 1..4.
  // That is one column and one row more than FillPolygon alone gives for the same quad.
  FillRect(b, InclusiveBox(1, 1, 5, 4), kInk);
  EXPECT_EQ(Art(a), Art(b));
}

TEST(DrawLine, LastPixelIsLeftOut) {
  struct Case {
    Point a, b;
    const char* art;
  };
  // The start point is inked and the end point never is; equal endpoints draw nothing. Reversing a
  // line moves the missing pixel to the other end. (-3, 0) to (3, 0) draws x -3..2, of which 0..2
  // are visible.
  const Case cases[] = {
      {{0, 0}, {4, 0}, "####./...../....."},
      {{4, 0}, {0, 0}, ".####/...../....."},
      {{0, 0}, {3, 3}, "#..../.#.../..#.."},
      {{0, 0}, {4, 1}, "##.../..##./....."},
      {{4, 1}, {0, 0}, ".##../...##/....."},
      {{0, 2}, {0, 0}, "...../#..../#...."},
      {{2, 1}, {2, 1}, "...../...../....."},
      {{-3, 0}, {3, 0}, "###../...../....."},
  };
  for (const Case& c : cases) {
    BitmapBits b = Paper(5, 3);
    DrawLine(b, c.a, c.b, kInk);
    EXPECT_EQ(Art(b), c.art) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
  }
}

TEST(DrawLine, CurveReferenceDiagonal) {
  // The reference line of the curve graphic: (0, 255) to (255, 0) covers
  // (k, 255 - k) for k = 0 .. 254 and leaves (255, 0) for its caller.
  BitmapBits b = Paper(256, 256);
  // The line inks (k, 255 - k) for k = 0..254, which is 255 pixels, each with x + y = 255, and
  // leaves (255, 0) out.
  DrawLine(b, {0, 255}, {255, 0}, kInk);
  int count = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      if (b.Pixel(x, y) == kInk) {
        ++count;
        EXPECT_EQ(x + y, 255);
      }
  EXPECT_EQ(count, 255);
  EXPECT_NE(b.Pixel(255, 0), kInk);
}

TEST(FramePolygon, ClosedOutlineCoversEveryVertex) {
  BitmapBits b = Paper(5, 4);
  const Point quad[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  // Each edge leaves its end point out, but that point is the next edge's start. So every vertex
  // is inked, including (0, 0) via the closing edge.
  FramePolygon(b, quad, kInk);
  EXPECT_EQ(Art(b), "#####/#...#/#...#/#####");
}

TEST(Fill, WholePicture) {
  BitmapBits b(3, 2);
  // Fill covers every pixel regardless of the picture's starting contents.
  Fill(b, kInk);
  EXPECT_EQ(Art(b), "###/###");
  EXPECT_EQ(b.Pixel(2, 1), kInk);
}

} // namespace
