// The pattern mask: grid positions, screen angles, crop, invert, bands,
// library shapes, orientation transforms and hostile sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "pattern/library/master_shape_library.h"
#include "pattern/mask/pattern_full_coverage.h"
#include "pattern/mask/pattern_mask.h"
#include "raster/draw.h"
#include "shape_fixtures.h"

using namespace pattern;

namespace {

constexpr float k300Dpi = 300.0f / 25.4f; // pixels per millimetre

PatternGridSpec Spec(PatternKind kind, float s, float w, float h, float g, bool screen45 = false,
                     bool invert = false) {
  PatternGridSpec spec;
  spec.kind = kind;
  spec.s = s;
  spec.w = w;
  spec.h = h;
  spec.g = g;
  spec.screen45 = screen45;
  spec.invert = invert;
  return spec;
}

struct Plane {
  std::vector<std::uint8_t> bytes;
  int width = 0, height = 0;
  int At(int x, int y) const { return bytes.at(static_cast<std::size_t>(y) * width + x); }
};

Plane Render(int width, int height, const PatternGridSpec& spec, PitchRounding r = PitchRounding::kRound) {
  return {RenderPatternPlane(width, height, spec, r, {}), width, height};
}

struct Probe {
  int x, y, value;
};

void ExpectProbes(const Plane& p, std::initializer_list<Probe> probes) {
  for (const Probe& pr : probes) EXPECT_EQ(p.At(pr.x, pr.y), pr.value) << "at " << pr.x << "," << pr.y;
}

} // namespace

// 2 x 2 mm ellipses, 1 mm gap, 300 dpi: pitch 35.43 -> 35, ellipses at
// columns and rows 1, 36, 71, ... each 25 pixels across (inclusive box
// 1..25), then 11 columns cut off on the left.
TEST(PatternMask, EllipseGridAtZeroDegrees) {
  const Plane p = Render(100, 80, Spec(PatternKind::kEllipse, k300Dpi, 2, 2, 1));
  ASSERT_EQ(p.bytes.size(), 8000u);
  ExpectProbes(p, {
                      {2, 13, 0},    // centre of the first ellipse (columns -10..14)
                      {14, 13, 0},   // its right edge on the middle row
                      {15, 13, 255}, // the gap
                      {2, 1, 0},     // top edge, middle column
                      {2, 0, 255},   // row 0 lies above the first row
                      {2, 25, 0},    // bottom edge
                      {2, 26, 255},
                      {37, 13, 0},   // the next ellipse: columns 25..49
                      {24, 13, 255},
                      {25, 13, 0},
                      {37, 48, 0},   // second row at 36..60
                      {14, 1, 255},  // a box corner is not in the ellipse
                  });
  for (std::uint8_t b : p.bytes) ASSERT_TRUE(b == 0 || b == 255);
}

// At 45 degrees the ellipse rows step round(35.43 x 0.87) = 31 and every
// second row starts at round(11.81 + 5.91) = 18.
TEST(PatternMask, EllipseGridAtFortyFiveDegreesIsStaggered) {
  const Plane p = Render(100, 80, Spec(PatternKind::kEllipse, k300Dpi, 2, 2, 1, true));
  ExpectProbes(p, {
                      {2, 13, 0},     // row 1 as at 0 degrees
                      {19, 44, 0},    // row 32, first cell at 18 -> columns 7..31
                      {2, 44, 255},   // nothing left of it
                      {54, 44, 0},    // 18 + 35 = 53 -> columns 42..66
                      {2, 75, 0},     // row 63 starts at 1 again
                      {2, 31, 255},   // between rows 1..25 and 32..56
                      {2, 32, 255},
                      {19, 32, 0},
                  });
}

TEST(PatternMask, InvertSwapsInsideAndOutside) {
  for (PatternKind kind : {PatternKind::kEllipse, PatternKind::kRectangle, PatternKind::kVerticalBands,
                           PatternKind::kHorizontalBands}) {
    const Plane normal = Render(90, 70, Spec(kind, k300Dpi, 2, 2, 1, true, false));
    const Plane inverted = Render(90, 70, Spec(kind, k300Dpi, 2, 2, 1, true, true));
    for (std::size_t i = 0; i < normal.bytes.size(); ++i) {
      ASSERT_EQ(inverted.bytes[i], 255 - normal.bytes[i]) << static_cast<int>(kind) << " at " << i;
    }
  }
}

// Rectangles keep the plain row pitch at 45 degrees, only the stagger.
TEST(PatternMask, RectanglesFillTheirInclusiveBox) {
  const Plane p = Render(100, 80, Spec(PatternKind::kRectangle, k300Dpi, 2, 2, 1, true));
  ExpectProbes(p, {{-10 + 10, 1, 0}, {14, 1, 0}, {14, 25, 0}, {15, 25, 255}, {0, 0, 255},
                   {7, 36, 0}, {6, 36, 255}, {31, 60, 0}, {31, 61, 255}});
}

TEST(PatternMask, BandsRunOverTheWholeFrame) {
  const Plane v = Render(100, 80, Spec(PatternKind::kVerticalBands, k300Dpi, 2, 2, 1, true));
  for (int y = 0; y < 80; ++y) {
    ASSERT_EQ(v.At(0, y), 0);
    ASSERT_EQ(v.At(14, y), 0);
    ASSERT_EQ(v.At(15, y), 255);
    ASSERT_EQ(v.At(25, y), 0); // no stagger
    ASSERT_EQ(v.At(49, y), 0);
    ASSERT_EQ(v.At(50, y), 255);
  }
  const Plane h = Render(100, 80, Spec(PatternKind::kHorizontalBands, k300Dpi, 2, 2, 1, true));
  for (int x = 0; x < 100; ++x) {
    ASSERT_EQ(h.At(x, 0), 255);
    ASSERT_EQ(h.At(x, 1), 0);
    ASSERT_EQ(h.At(x, 25), 0);
    ASSERT_EQ(h.At(x, 26), 255);
    ASSERT_EQ(h.At(x, 36), 0); // rows step the plain pitch: no 0.87 for bands
    ASSERT_EQ(h.At(x, 60), 0);
    ASSERT_EQ(h.At(x, 61), 255);
  }
}

// A square with a white square inside: a frame with Mask 0, a filled
// square with Mask 1 (every polygon white on black).
TEST(PatternMask, LibraryShapeWithAHoleMakesARing) {
  const ShapeRecord ring = patterntest::MakeShape(
      "Ring", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}},
      {kShapeBlack, kShapeWhite});
  PatternGridSpec spec = Spec(PatternKind::kLibraryShape, 10, 2, 2, 1);
  spec.shape = &ring;
  // 20 x 20 pixels at pitch 30, cells at 1, 31, ...; 9 columns cut off.
  const Plane p = Render(60, 60, spec);
  ExpectProbes(p, {{10, 3, 0}, {2, 11, 255}, {11, 11, 0}, {20, 3, 255}, {0, 0, 255}, {40, 40, 0}, {32, 41, 255}});
  spec.invert = true;
  const Plane q = Render(60, 60, spec);
  ExpectProbes(q, {{10, 3, 255}, {2, 11, 255}, {11, 11, 255}, {20, 3, 0}, {0, 0, 0}, {32, 41, 255}});
}

// The installed ring (a white 48-gon in a black one) at print scales: the
// white polygon cuts exactly the pixels it should, so across every row and
// column of a cell there is at most one hole between two band runs - no
// toner pixel inside the hole, no missing pixel in the band. Inverted it is
// a solid disc.
TEST(PatternMask, LibraryRingHasAnEmptyHoleAndAFullBand) {
  ShapeRecord ring;
  for (const ShapeRecord& r : MasterShapes())
    if (StoredShapeName(r).rfind("Ring", 0) == 0) ring = r;
  ASSERT_EQ(ring.polygonCount, 2);
  const struct {
    float s, size;
  } cases[] = {{k300Dpi, 3}, {k300Dpi, 2}, {2 * k300Dpi, 3}, {2 * k300Dpi, 5}, {150 / 25.4f, 5}};
  for (const auto& c : cases) {
    for (bool invert : {false, true}) {
      PatternGridSpec spec = Spec(PatternKind::kLibraryShape, c.s, c.size, c.size, 1, false, invert);
      spec.shape = &ring;
      const int side = static_cast<int>(std::lround(c.s * c.size));
      const int step = static_cast<int>(std::lround(c.s * (c.size + 1)));
      const Plane p = Render(3 * step, 2 * step + 10, spec);
      // The second cell of the first row, whole inside the plane.
      const int left = 1 + step - (static_cast<int>(std::lround(c.s * c.size / 2)) - 1) - 2, top = 0;
      const std::uint8_t shape = invert ? 255 : 0;
      // Runs of shape pixels across row or column n of the cell.
      const auto runs = [&](int n, bool row) {
        int count = 0;
        bool prev = false;
        for (int i = 0; i < side + 5; ++i) {
          const bool in = (row ? p.At(left + i, n) : p.At(n, top + i)) == shape;
          count += in && !prev;
          prev = in;
        }
        return count;
      };
      std::string stray;
      for (int n = 0; n < side + 5; ++n) {
        if (runs(top + n, true) > (invert ? 1 : 2)) stray += " row " + std::to_string(n);
        if (runs(left + n, false) > (invert ? 1 : 2)) stray += " column " + std::to_string(n);
      }
      EXPECT_EQ(stray, "") << "s " << c.s << " size " << c.size << " invert " << invert;
      // The centre is the hole (no toner) both ways; the band carries toner
      // with Mask 0.
      const int mid = left + 2 + side / 2;
      EXPECT_EQ(p.At(mid, 1 + side / 2), 255);
      EXPECT_EQ(p.At(left + 2 + side / 10, 1 + side / 2), invert ? 255 : 0);
    }
  }
}

TEST(PatternMask, LibraryRowGapFactorsStretchTheRowPitch) {
  ShapeRecord square = patterntest::Square("Sq");
  square.rowGapFactor0 = 1; // rows twice as far apart at 0 degrees
  square.rowGapFactor45 = 0;
  PatternGridSpec spec = Spec(PatternKind::kLibraryShape, 10, 2, 2, 1);
  spec.shape = &square;
  const Plane p = Render(60, 140, spec);
  ExpectProbes(p, {{5, 10, 0}, {5, 40, 255}, {5, 70, 0}}); // rows at 1 and 61
  // Rows stop at the drawing's height less one pitch: 160 - 60 = 100.
  const Plane shorter = Render(60, 100, spec);
  EXPECT_EQ(shorter.At(5, 70), 255);
  spec.screen45 = true;
  const Plane q = Render(60, 100, spec);
  // Rows at 1, 31 (second one staggered to round(10 + 5) = 15 -> columns 6..26).
  ExpectProbes(q, {{5, 10, 0}, {3, 40, 255}, {10, 40, 0}});
}

TEST(PatternMask, PreviewTruncatesPitchesWhereThePrintRoundsThem) {
  // W = 25.6, G = 10: pitch 35.6 -> print 36, preview 35.
  const PatternGridSpec spec = Spec(PatternKind::kRectangle, 12.8f, 2, 2, 10.0f / 12.8f);
  const Plane print = Render(100, 100, spec, PitchRounding::kRound);
  const Plane preview = Render(100, 100, spec, PitchRounding::kTruncate);
  EXPECT_EQ(print.At(5, 36), 255);
  EXPECT_EQ(print.At(5, 37), 0);
  EXPECT_EQ(preview.At(5, 36), 0);
}

// The preview's sampled form is the off-screen form drawn at the finer
// scale and read at the frame pixels' centres: at one drawing pixel per
// frame pixel it is the plane itself, at two it takes every second pixel
// (the odd ones) of the plane drawn twice as large - across tile edges too.
TEST(PatternMask, SampledPlaneReadsTheFinerDrawingAtPixelCentres) {
  const ShapeRecord ring = patterntest::MakeShape(
      "Ring", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25f, 0.3f}, {0.75f, 0.25f}, {0.7f, 0.75f}, {0.25f, 0.75f}}},
      {kShapeBlack, kShapeWhite});
  for (PatternKind kind : {PatternKind::kEllipse, PatternKind::kVerticalBands, PatternKind::kHorizontalBands,
                           PatternKind::kLibraryShape}) {
    PatternGridSpec spec = Spec(kind, 1.7f, 2, 1.5f, 0.7f, true);
    spec.shape = &ring;
    const int w = 2100, h = 30;
    EXPECT_EQ(RenderSampledPatternPlane(w, h, spec.s, spec, {}),
              RenderPatternPlane(w, h, spec, PitchRounding::kRound, {}))
        << static_cast<int>(kind);
    PatternGridSpec twice = spec;
    twice.s = 2 * spec.s;
    const Plane fine = Render(2 * w, 2 * h, twice);
    const Plane sampled{RenderSampledPatternPlane(w, h, twice.s, spec, {}), w, h};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(sampled.At(x, y), fine.At(2 * x + 1, 2 * y + 1)) << static_cast<int>(kind);
  }
}

// Which scale the preview draws at: its own while the finest detail spans
// 32 pixels, else the print's, else a whole multiple of its own; bounded.
TEST(PatternMask, PreviewDrawsAtItsOwnScaleOnlyWhileCellsAreLarge) {
  const PatternGridSpec big = Spec(PatternKind::kEllipse, 1.4f, 30, 30, 25); // gap 35 px
  EXPECT_EQ(PreviewDrawingScale(big, 140, 196, 11.8f), 1.4f);
  const PatternGridSpec small = Spec(PatternKind::kVerticalBands, 1.4f, 2, 2, 1); // gap 1.4 px
  EXPECT_EQ(PreviewDrawingScale(small, 140, 196, 11.8f), 11.8f);
  EXPECT_FLOAT_EQ(static_cast<float>(PreviewDrawingScale(small, 140, 196, 0)), 1.4f * 23); // ceil(32 / 1.4)
  // A frame so large that the print's scale would draw too much.
  EXPECT_LE(PreviewDrawingScale(small, 4000, 4000, 11.8f) * 4000 / 1.4f * 4000, (1 << 24) + 1.0);
}

TEST(PatternMask, ShapesNarrowerThanAPixelGiveAnAllZeroMask) {
  const Plane p = Render(50, 40, Spec(PatternKind::kEllipse, 0.5f, 2, 2, 1)); // s x w = 1: c0 = 0
  EXPECT_EQ(p.bytes, std::vector<std::uint8_t>(2000, 0));
}

TEST(PatternMask, NegativePitchDrawsNoCellsAndZeroPitchStillEnds) {
  const Plane none = Render(50, 40, Spec(PatternKind::kEllipse, 10, 2, 2, -5));
  EXPECT_EQ(none.bytes, std::vector<std::uint8_t>(2000, 255));
  // Size 2 px, gap -2 px: pitch 0, stepped one pixel: every pixel covered.
  const Plane dense = Render(50, 40, Spec(PatternKind::kRectangle, 1, 2, 2, -2));
  EXPECT_EQ(dense.bytes[5 * 50 + 5], 0);
}

// Cells 10000 pixels across at a pitch of one pixel cover every pixel many
// thousand times over: the mask and the dialogs' screen form show the
// shape colour everywhere, toner normally and none inverted.
TEST(PatternMask, OverlapsTooDeepToDrawShowFullCoverage) {
  ShapeRecord square = patterntest::Square("Sq");
  for (PatternKind kind : {PatternKind::kEllipse, PatternKind::kRectangle, PatternKind::kVerticalBands,
                           PatternKind::kHorizontalBands, PatternKind::kLibraryShape}) {
    for (bool invert : {false, true}) {
      PatternGridSpec spec = Spec(kind, 10, 1000, 1000, -999.9f, true, invert);
      spec.shape = &square;
      const std::uint8_t covered = invert ? 255 : 0;
      for (PitchRounding r : {PitchRounding::kRound, PitchRounding::kTruncate}) {
        EXPECT_EQ(Render(64, 48, spec, r).bytes, std::vector<std::uint8_t>(64 * 48, covered))
            << static_cast<int>(kind) << " invert " << invert;
      }
      raster::BitmapBits screen(40, 30, raster::Rgb(9, 9, 9));
      DrawPatternGrid(screen, spec);
      const raster::Bgra shape = invert ? raster::Rgb(255, 255, 255) : raster::Rgb(0, 0, 0);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(screen.Pixel(x, y), shape) << static_cast<int>(kind);
    }
  }
}

namespace {

std::size_t Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

bool Uniform(const std::vector<std::uint8_t>& plane, std::uint8_t value) {
  return std::all_of(plane.begin(), plane.end(), [value](std::uint8_t b) { return b == value; });
}

} // namespace

// Deep overlaps fill the plane with the shape colour only where the cells
// would have left at most 0.2 % of it uncovered, as far as the proof can
// tell. A lattice whose last cells end two columns short of the frame's
// right edge leaves 2 columns uncertain: 2 in 1000 are 0.2 % (filled), 2 in
// 999 are more (drawn). A library square that begins half a shape width
// into its box covers the frame's first column through the cells left of
// each row's first one, so it is filled. 20-pixel squares at pitch 10 lie 9
// deep over a pixel (filled), at pitch 11 not quite 8 (drawn as an ordinary
// grid); they cover everything either way.
TEST(PatternMask, FullCoverageJustAboveItsThresholdsAndDrawnJustBelow) {
  // Squares 20 pixels across at pitch 8, the last cell of a row at 977
  // (boxes 977..997 inclusive), rows well past the frame's bottom.
  const detail::PatternGeometry squares =
      detail::ComputePatternGeometry(Spec(PatternKind::kRectangle, 1, 20, 20, -12), 1000, 300);
  const detail::CellLattice shortRows{8, 8, 980, 400};
  EXPECT_TRUE(detail::CoversAsFullCoverage(squares, shortRows, {0, 1000, 300, 1000, 300}));
  EXPECT_FALSE(detail::CoversAsFullCoverage(squares, shortRows, {1, 999, 300, 999, 300}));

  const ShapeRecord inset = patterntest::MakeShape("Inset", {{{0.495f, 0}, {1.495f, 0}, {1.495f, 1}, {0.495f, 1}}});
  PatternGridSpec insetSpec = Spec(PatternKind::kLibraryShape, 10, 10, 10, -9);
  insetSpec.shape = &inset;
  const struct {
    const char* what;
    PatternGridSpec spec;
    int width, height;
    bool filled;
    std::size_t uncovered; // by the cells themselves
  } cases[] = {
      {"inset squares", insetSpec, 999, 300, true, 0},
      {"squares 9 deep", Spec(PatternKind::kRectangle, 1, 20, 20, -10), 600, 600, true, 0},
      {"squares 7.9 deep", Spec(PatternKind::kRectangle, 1, 20, 20, -9), 600, 600, false, 0},
  };
  for (const auto& c : cases) {
    for (bool invert : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (invert ? " inverted" : ""));
      PatternGridSpec spec = c.spec;
      spec.invert = invert;
      const std::vector<std::uint8_t> plane = Render(c.width, c.height, spec).bytes;
      const std::vector<std::uint8_t> cells = detail::RenderPatternPlaneCellByCell(c.width, c.height, spec,
                                                                                  PitchRounding::kRound);
      const std::uint8_t shape = invert ? 255 : 0;
      if (c.filled) {
        EXPECT_TRUE(Uniform(plane, shape));
      } else {
        EXPECT_EQ(plane, cells);
      }
      EXPECT_EQ(Differing(cells, std::vector<std::uint8_t>(cells.size(), shape)), c.uncovered);
    }
  }
}

// The rows of cells go on above the first row (at y = 1), and the cells of
// a row left of its first cell, as far as they reach, so the top pixel row
// and the left column are covered as their neighbours are: a grid that
// covers the picture leaves no toner at all with Invert Pattern (and such a
// print is refused) and toner everywhere without it, at either screen
// (every second row starts half a cell in) and for cells so small that the
// frame is cut from the drawing's first column. A gap above the first row
// stays a gap. The large ellipses are past the size the full-coverage rule
// looks at, so they are drawn cell by cell. The print's and the preview's
// masks alike.
TEST(PatternMask, TheTopRowAndLeftColumnAreCoveredAsTheirNeighbours) {
  const struct {
    const char* what;
    PatternGridSpec spec;
    int size;
    bool covered; // every pixel lies under a shape
  } cases[] = {
      {"rectangles 10 mm, gap 0, 300 dpi", Spec(PatternKind::kRectangle, k300Dpi, 10, 10, 0), 600, true},
      {"rectangles 10 mm, gap -1 mm, 300 dpi", Spec(PatternKind::kRectangle, k300Dpi, 10, 10, -1), 600, true},
      {"rectangles 10 mm, gap 0, 45 degrees", Spec(PatternKind::kRectangle, k300Dpi, 10, 10, 0, true), 600, true},
      {"rectangles of 2 pixels, gap 0", Spec(PatternKind::kRectangle, 1, 2, 2, 0), 100, true},
      {"ellipses 10 mm, gap -9.83 mm, 210 px/mm", Spec(PatternKind::kEllipse, 210, 10, 10, -9.83f), 600, true},
      {"ellipses 10 mm, gap -9.83 mm, 45 degrees", Spec(PatternKind::kEllipse, 210, 10, 10, -9.83f, true), 600, true},
      {"horizontal bands 2 mm, gap 0", Spec(PatternKind::kHorizontalBands, k300Dpi, 2, 2, 0), 300, true},
      {"ellipses 2 mm, gap 1 mm", Spec(PatternKind::kEllipse, k300Dpi, 2, 2, 1), 300, false},
  };
  for (const auto& c : cases) {
    for (bool invert : {true, false}) {
      for (bool preview : {false, true}) {
        // A fine preview samples a finer drawing, whose first row of cells
        // already lies under its top pixels: the gap shows in the print.
        if (preview && !c.covered) continue;
        SCOPED_TRACE(std::string(c.what) + (invert ? ", inverted" : "") + (preview ? ", preview" : ""));
        PatternGridSpec spec = c.spec;
        spec.invert = invert;
        const image::PatternMask mask =
            preview ? RenderPreviewPatternMask(c.size, c.size, spec, 0, {}, {})
                    : RenderPatternMask(c.size, c.size, spec, PitchRounding::kRound, {}, {});
        ASSERT_EQ(mask.size(), static_cast<std::size_t>(c.size) * c.size);
        const auto toner = static_cast<std::size_t>(std::count(mask.begin(), mask.end(), std::uint8_t{0}));
        const std::vector<std::uint8_t> top(mask.begin(), mask.begin() + c.size);
        if (c.covered) {
          EXPECT_EQ(toner, invert ? 0u : mask.size());
          EXPECT_EQ(MaskLeavesNoToner(mask), invert);
        } else { // the row above the first row of cells is background
          EXPECT_EQ(top, std::vector<std::uint8_t>(static_cast<std::size_t>(c.size), invert ? 0 : 255));
          EXPECT_FALSE(MaskLeavesNoToner(mask));
        }
      }
    }
  }
}

// Whatever is filled differs from the cells' own drawing in at most 0.2 %
// of the plane: ellipses of either screen, squares, an inverted library
// triangle, bands, small and large frames. A library shape whose white
// polygon cuts a hole is never filled (later cells uncover earlier ones).
TEST(PatternMask, FullCoverageChangesAtMostATinyShareOfThePlane) {
  const ShapeRecord triangle = patterntest::MakeShape("Tri", {{{0, 0}, {1, 0}, {0.5f, 1}}});
  const ShapeRecord ring = patterntest::MakeShape(
      "Ring", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}},
      {kShapeBlack, kShapeWhite});
  const auto library = [](const ShapeRecord& r, float gap, bool invert) {
    PatternGridSpec spec = Spec(PatternKind::kLibraryShape, 10, 10, 10, gap, true, invert);
    spec.shape = &r;
    return spec;
  };
  const struct {
    PatternGridSpec spec;
    int width, height;
    bool filled;
  } cases[] = {
      {Spec(PatternKind::kEllipse, 10, 10, 10, -8.5f, false), 700, 1500, true},
      {Spec(PatternKind::kEllipse, 10, 10, 10, -8.5f, true), 700, 1500, true},
      {Spec(PatternKind::kEllipse, 10, 10, 10, -4.5f, true), 700, 900, false},
      {Spec(PatternKind::kEllipse, 7.3f, 3, 5, -2.1f, true), 701, 1203, true},
      {Spec(PatternKind::kRectangle, 10, 3, 7, -2.2f, true), 650, 950, true},
      {library(triangle, -8, true), 700, 900, true},
      {library(triangle, -8, false), 700, 900, true},
      {library(ring, -9, false), 700, 900, false},
      {Spec(PatternKind::kVerticalBands, 10, 10, 10, -9.3f), 400, 300, true},
      {Spec(PatternKind::kHorizontalBands, 10, 10, 10, -9.3f), 400, 600, true},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const auto& c = cases[i];
    const std::vector<std::uint8_t> plane = Render(c.width, c.height, c.spec).bytes;
    const std::vector<std::uint8_t> cells = detail::RenderPatternPlaneCellByCell(c.width, c.height, c.spec,
                                                                                PitchRounding::kRound);
    if (c.filled) { EXPECT_TRUE(Uniform(plane, c.spec.invert ? 255 : 0)); }
    EXPECT_LE(static_cast<double>(Differing(plane, cells)), 0.002 * c.width * c.height);
    if (!c.filled) { EXPECT_EQ(plane, cells); }
  }
}

TEST(PatternMask, HostileSizesNeitherCrashNorAllocateBeyondTheFrame) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float cases[][4] = {{1e30f, 1e30f, 1e30f, 1e30f}, {10, inf, 2, 1}, {10, nan, nan, nan},
                            {10, 2, -1e9f, 1}, {10, 1e7f, 1e7f, -1e7f}, {1e-30f, 2, 2, 1}};
  for (const auto& c : cases) {
    for (PatternKind kind : {PatternKind::kEllipse, PatternKind::kHorizontalBands, PatternKind::kVerticalBands}) {
      const Plane p = Render(64, 48, Spec(kind, c[0], c[1], c[2], c[3], true));
      EXPECT_EQ(p.bytes.size(), 64u * 48u);
    }
  }
  ShapeRecord far = patterntest::MakeShape("Far", {{{0, 0}, {3e38f, 0}, {3e38f, -3e38f}, {-3e38f, 1}}});
  PatternGridSpec spec = Spec(PatternKind::kLibraryShape, 10, 2, 2, 1, true);
  spec.shape = &far;
  EXPECT_EQ(Render(64, 48, spec).bytes.size(), 64u * 48u);
}

// The tiles of a wide drawing meet without a seam: the grid repeats at its
// pitch right across the tile edges.
TEST(PatternMask, WideFramesRepeatAcrossTileEdges) {
  const Plane p = Render(5000, 600, Spec(PatternKind::kEllipse, k300Dpi, 2, 2, 1, true));
  for (int y = 0; y < 560; y += 7) {
    for (int x = 0; x + 35 < 5000; x += 3) {
      if (y + 62 < 600) { ASSERT_EQ(p.At(x, y), p.At(x, y + 62)) << x << "," << y; } // two rows of 31
      if (x >= 40) { ASSERT_EQ(p.At(x, y), p.At(x + 35, y)) << x << "," << y; }
    }
  }
}

// The screen form: single-precision positions, boxes without their right
// and bottom edge.
TEST(PatternGridScreen, DrawsExclusiveBoxesOnTheirBackground) {
  raster::BitmapBits bits(60, 50);
  DrawPatternGrid(bits, Spec(PatternKind::kRectangle, 10, 1, 1, 1));
  // Cells of 10 px at pitch 20: boxes 1..10, 21..30, 41..50.
  const auto blue = [&](int x, int y) { return bits.Pixel(x, y).b; };
  EXPECT_EQ(blue(0, 5), 255);
  EXPECT_EQ(blue(1, 1), 0);
  EXPECT_EQ(blue(10, 5), 0);
  EXPECT_EQ(blue(11, 5), 255);
  EXPECT_EQ(blue(5, 11), 255);
  EXPECT_EQ(blue(41, 41), 0);
  DrawPatternGrid(bits, Spec(PatternKind::kRectangle, 10, 1, 1, 1, false, true));
  EXPECT_EQ(blue(0, 5), 0);
  EXPECT_EQ(blue(1, 1), 255);
  // A negative pitch leaves the background alone.
  DrawPatternGrid(bits, Spec(PatternKind::kEllipse, 10, 1, 1, -3));
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(blue(x, y), 255);
}

TEST(MaskPlaneTransforms, ThreeByTwoExample) {
  const MaskPlane p = {1, 2, 3, 4, 5, 6}; // 3 wide, 2 high
  EXPECT_EQ(MirrorMaskPlane(p, 3, 2), (MaskPlane{3, 2, 1, 6, 5, 4}));
  EXPECT_EQ(TurnMaskPlane180(p, 3, 2), (MaskPlane{6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(TransposeMaskPlane(p, 3, 2), (MaskPlane{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(AntiTransposeMaskPlane(p, 3, 2), (MaskPlane{6, 3, 5, 2, 4, 1}));
  std::vector<int> seen;
  TransposeMaskPlane(p, 3, 2, [&](int percent) { seen.push_back(percent); });
  EXPECT_EQ(seen, (std::vector<int>{33, 67, 100}));
  EXPECT_EQ(MirrorMaskPlane({1, 2}, 3, 2), (MaskPlane{1, 2})); // too short: left alone
}

TEST(MaskPlaneTransforms, OrientationFollowsMirrorRotateAndFlip) {
  const PatternGridSpec spec = Spec(PatternKind::kEllipse, k300Dpi, 2, 1, 1, true);
  const int w = 70, h = 50;
  const MaskPlane upright = RenderPatternPlane(w, h, spec, PitchRounding::kRound, {});
  const MaskPlane turned = RenderPatternPlane(h, w, spec, PitchRounding::kRound, {});
  const struct {
    MaskOrientation o;
    MaskPlane expected;
  } cases[] = {
      {{false, false, false}, upright},
      {{true, false, false}, MirrorMaskPlane(upright, w, h)},
      {{false, false, true}, TurnMaskPlane180(upright, w, h)},
      // Mirror and Flip: the mirror first, then the half turn - a vertical flip.
      {{true, false, true}, TurnMaskPlane180(MirrorMaskPlane(upright, w, h), w, h)},
      {{false, true, false}, TransposeMaskPlane(turned, h, w)},
      {{false, true, true}, AntiTransposeMaskPlane(turned, h, w)},
      {{true, true, false}, TransposeMaskPlane(MirrorMaskPlane(turned, h, w), h, w)},
  };
  for (const auto& c : cases) {
    const image::PatternMask mask = RenderPatternMask(w, h, spec, PitchRounding::kRound, c.o, {});
    EXPECT_EQ(mask.size(), static_cast<std::size_t>(w * h));
    EXPECT_EQ(mask, c.expected) << c.o.mirror << c.o.rotate << c.o.flip;
  }
  // The net effect of Mirror with Flip is rows in reverse order.
  const MaskPlane vflip = RenderPatternMask(w, h, spec, PitchRounding::kRound, {true, false, true}, {});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(vflip[y * w + x], upright[(h - 1 - y) * w + x]);
}

