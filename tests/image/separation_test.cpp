/*
 * Checks BuildPrintPlanes on small PixelGrids with identity curve tables, so the printed inks are
 * 0.98 of the grid values. It covers the alpha cut and its write-back into the grid,
 * round-half-even scaling, contrast before brightness, and the plane switches. It also covers the
 * foil and pattern-mask overrides and the five-plane row layout in both toner orders and when
 * rotated. The remaining tests cover refusal of sources that do not fit the grid, and the progress
 * callback. Each raster row holds five planes of widthPx bytes.
 */
#include "image/separation/separation.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "image/separation_fixture.h"

namespace image {
namespace {

using testing::Bytes;
using testing::IdentityTables;
using testing::Inks;
using testing::NeutralSettings;
using testing::SeparateOne;

// Every variant, as the settings select it.
std::vector<SeparationSettings> AllVariants() {
  // The result is 2 media × 2 orders × 2 pattern flags, so 8 settings, all built on
  // NeutralSettings; Film is not among them.
  std::vector<SeparationSettings> all;
  for (MediumClass medium : {MediumClass::Other, MediumClass::Foil}) {
    for (TonerOrder order : {TonerOrder::WhiteLast, TonerOrder::WhiteFirst}) {
      for (bool pattern : {false, true}) {
        SeparationSettings s = NeutralSettings();
        s.medium = medium;
        s.tonerOrder = order;
        s.patternMode = pattern;
        all.push_back(s);
      }
    }
  }
  return all;
}

TEST(Separation, OpacityRuleInEveryVariantIsWrittenBack) {
  // A one-byte mask holding 0 leaves the pixel printable in the pattern variants, so only alpha
  // decides: 180 prints nothing and 181 prints.
  const PatternMask mask{0};
  for (const SeparationSettings& s : AllVariants()) {
    InkPixel after;
    // Besides zeroing every byte, the cut writes alpha 0 back into the grid; an opaque pixel gets
    // 255.
    EXPECT_EQ(SeparateOne(Inks(100, 100, 100, 180), s, mask, &after), (Bytes{0, 0, 0, 0, 0}));
    EXPECT_EQ(after.a, 0);
    const Bytes opaque = SeparateOne(Inks(100, 100, 100, 181), s, mask, &after);
    EXPECT_GT(opaque.c, 0);
    EXPECT_EQ(opaque.z, 0);
    EXPECT_EQ(after.a, 255);
  }
}

TEST(Separation, WrittenBackOpacityGivesTheSameSecondBuild) {
  PixelGrid grid;
  grid.Allocate(3, 1);
  grid.At(0, 0) = {10, 20, 30, 0, 181};
  grid.At(1, 0) = {10, 20, 30, 0, 180};
  grid.At(2, 0) = {10, 20, 30, 0, 255};
  const ToneCurveTables tables = IdentityTables();
  SeparationSource source{&grid, 3, 1, &tables, nullptr};
  PrintRaster first, second;
  // The first build rewrites alpha 181 to 255 and 180 to 0, and these still fall on the same side
  // of the cut. The second build must therefore match byte for byte.
  ASSERT_TRUE(BuildPrintPlanes(NeutralSettings(), source, first));
  EXPECT_EQ(grid.At(0, 0).a, 255);
  EXPECT_EQ(grid.At(1, 0).a, 0);
  ASSERT_TRUE(BuildPrintPlanes(NeutralSettings(), source, second));
  EXPECT_EQ(first, second);
}

// round(0.98 v) of an exact half goes to the even neighbour; a single-
// precision 0.98 gives the same (its error vanishes in the product).
TEST(Separation, NinetyEightPercentRoundsHalvesToEven) {
  // For example 25 × 0.98 = 24.5 goes to 24 and 75 × 0.98 = 73.5 goes to 74. 255 × 0.98 = 249.9
  // gives 250, the largest ink.
  struct Case { std::uint8_t v; int ink; } cases[] = {
      {25, 24}, {75, 74}, {125, 122}, {175, 172}, {225, 220}, {255, 250}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SeparateOne({c.v, 0, 0, 0, 255}, NeutralSettings()).c, c.ink) << "v = " << int(c.v);
  }
  for (int v = 0; v < 256; ++v) {
    // nearbyint under the default rounding mode goes to the even neighbour, matching the print's
    // rounding for every grid value.
    const float product = 0.98f * static_cast<float>(v);
    const auto ink = static_cast<int>(std::nearbyint(product));
    ASSERT_EQ(SeparateOne({static_cast<std::uint8_t>(v), 0, 0, 0, 255}, NeutralSettings()).c, ink)
        << "v = " << v;
  }
}

TEST(Separation, ContrastAndBrightnessSkipInkFreePixels) {
  SeparationSettings s = NeutralSettings();
  s.contrast = -50;   // F < 1 pulls lightness towards the middle
  s.brightness = -100; // B = -31 darkens
  // The ink-free pixel keeps zero inks and white 250 despite the dark brightness. Faint yellow 5
  // picks up equal cyan and magenta.
  const Bytes inkFree = SeparateOne(Inks(0, 0, 0), s);
  EXPECT_EQ(inkFree, (Bytes{0, 0, 0, 250, 0}));
  const Bytes faint = SeparateOne(Inks(0, 0, 5), s);
  EXPECT_GT(faint.c, 0);
  EXPECT_GT(faint.m, 0);
  EXPECT_GT(faint.y, 5);
  EXPECT_EQ(faint.c, faint.m);
}

// Contrast acts before brightness in the print (the preview has them the
// other way round). Contrast 60 gives F = 81585 / 50745, brightness 100
// gives B = 26; worked by hand on lightness u = 255 - ink:
// ink 100: u 155 -> 171 -> 197, ink 58 (brightness first would give 42);
// ink 150: u 105 -> 91 -> 117, ink 138 (122); ink 200: u 55 -> 11 -> 37, ink 218 (203).
TEST(Separation, ContrastComesBeforeBrightness) {
  SeparationSettings s = NeutralSettings();
  s.contrast = 60;
  s.brightness = 100;
  const Bytes b = SeparateOne(Inks(100, 150, 200), s);
  EXPECT_EQ((std::array{b.c, b.m, b.y}), (std::array{58, 138, 218}));
}

TEST(Separation, PrintCmyAndPrintWhiteSwitchTheirPlanes) {
  SeparationSettings s = NeutralSettings();
  s.printCmy = false;
  // With CMY off the white plane still gets the density white, 251 at density 100. With white off
  // an ink-free pixel prints nothing at all.
  EXPECT_EQ(SeparateOne(Inks(100, 50, 20), s), (Bytes{0, 0, 0, 251, 0}));
  s.printCmy = true;
  s.printWhite = false;
  EXPECT_EQ(SeparateOne(Inks(100, 50, 20), s), (Bytes{100, 50, 20, 0, 0}));
  EXPECT_EQ(SeparateOne(Inks(0, 0, 0), s), (Bytes{0, 0, 0, 0, 0}));
  // The fixture maps the planes back to roles, so WhiteFirst with white off gives the same CMY
  // bytes.
  s.tonerOrder = TonerOrder::WhiteFirst;
  EXPECT_EQ(SeparateOne(Inks(100, 50, 20), s), (Bytes{100, 50, 20, 0, 0}));
}

TEST(Separation, FoilGivesFixedTonerWhateverTheControls) {
  SeparationSettings s = NeutralSettings();
  s.medium = MediumClass::Foil;
  s.printCmy = false;
  s.thresholdOn = true;
  s.blackRemoval = true;
  s.blackFuzz = 50;
  s.brightness = 100;
  for (TonerOrder order : {TonerOrder::WhiteLast, TonerOrder::WhiteFirst}) {
    s.tonerOrder = order;
    // Foil prints 224 in each colour plane and no white in either order. Neither the inks nor
    // printCmy, threshold, black removal or brightness change this.
    EXPECT_EQ(SeparateOne(Inks(250, 250, 250), s), (Bytes{224, 224, 224, 0, 0}));
    EXPECT_EQ(SeparateOne(Inks(0, 0, 0), s), (Bytes{224, 224, 224, 0, 0}));
  }
}

TEST(Separation, PatternMaskZeroesAllToner) {
  for (const SeparationSettings& s : AllVariants()) {
    if (!s.patternMode) continue;
    // Mask bytes 255 and 1 both blank the pixel, and 0 leaves it.
    EXPECT_EQ(SeparateOne(Inks(100, 50, 20), s, PatternMask{255}), (Bytes{0, 0, 0, 0, 0}));
    EXPECT_EQ(SeparateOne(Inks(0, 0, 0), s, PatternMask{1}), (Bytes{0, 0, 0, 0, 0}));
    EXPECT_NE(SeparateOne(Inks(100, 50, 20), s, PatternMask{0}).c, 0);
  }
  // Outside pattern mode the mask is not read.
  EXPECT_EQ(SeparateOne(Inks(100, 50, 20), NeutralSettings(), PatternMask{255}).c, 100);
}

TEST(Separation, ShortPatternMaskLeavesTheRestPrintable) {
  PixelGrid grid;
  grid.Allocate(2, 2);
  for (InkPixel& cell : grid.cells) cell = Inks(100, 0, 0);
  const ToneCurveTables tables = IdentityTables();
  // Four pixels read a three-byte mask. Pixel (0,1) is index 2 and is blanked (raster[10]). Pixel
  // (1,1), past the mask, prints its cyan 100 at raster[11].
  const PatternMask mask{255, 255, 255}; // one byte short
  SeparationSource source{&grid, 2, 2, &tables, &mask};
  SeparationSettings s = NeutralSettings();
  s.patternMode = true;
  PrintRaster raster;
  ASSERT_TRUE(BuildPrintPlanes(s, source, raster));
  EXPECT_EQ(raster[0], 0);
  EXPECT_EQ(raster[1], 0);
  EXPECT_EQ(raster[10], 0);
  EXPECT_EQ(raster[11], 100);
}

// A 3 x 2 picture with distinct inks per pixel, separated with a layout
// that makes every plane recognisable.
class RasterLayout : public ::testing::Test {
protected:
  // Only cyan varies: grid values 10, 20, 30 on row 0 and 110, 120, 130 on row 1.
  void SetUp() override {
    grid.Allocate(3, 2);
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 3; ++c) grid.At(c, r) = {Value(c, r), 0, 0, 0, 255};
    }
  }
  // Cyan grid value 10 (col + 1) + 100 row; 0.98 of it is the printed ink.
  static std::uint8_t Value(int col, int row) { return static_cast<std::uint8_t>(10 * (col + 1) + 100 * row); }
  // These values never land on a half, so plain double rounding gives the printed ink, e.g. 130 →
  // 127.4 → 127.
  static int Ink(int col, int row) { return static_cast<int>(std::nearbyint(0.98 * Value(col, row))); }

  PrintRaster Build(const SeparationSettings& s, int width, int height) {
    SeparationSource source{&grid, width, height, &tables, nullptr};
    PrintRaster raster;
    EXPECT_TRUE(BuildPrintPlanes(s, source, raster));
    // Five planes of one byte per pixel, e.g. 3 × 2 × 5 = 30.
    EXPECT_EQ(raster.size(), static_cast<std::size_t>(width * height * 5));
    return raster;
  }

  PixelGrid grid;
  ToneCurveTables tables = IdentityTables();
};

TEST_F(RasterLayout, WhiteLastRowsAreCyanMagentaYellowWhiteZero) {
  const PrintRaster raster = Build(NeutralSettings(), 3, 2);
  for (int r = 0; r < 2; ++r) {
    // A row is 15 bytes: plane k of this row starts at 3k.
    const std::uint8_t* row = raster.data() + r * 15;
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(row[c], Ink(c, r));
      EXPECT_EQ(row[3 + c], 0);
      EXPECT_EQ(row[6 + c], 0);
      EXPECT_EQ(row[9 + c], 251);
      EXPECT_EQ(row[12 + c], 0);
    }
  }
}

TEST_F(RasterLayout, WhiteFirstRowsAreWhiteMagentaYellowCyanZero) {
  SeparationSettings s = NeutralSettings();
  s.tonerOrder = TonerOrder::WhiteFirst;
  const PrintRaster raster = Build(s, 3, 2);
  for (int r = 0; r < 2; ++r) {
    const std::uint8_t* row = raster.data() + r * 15;
    for (int c = 0; c < 3; ++c) {
      // WhiteFirst swaps only the first and fourth planes; cyan moves to offset 9.
      EXPECT_EQ(row[c], 251);
      EXPECT_EQ(row[9 + c], Ink(c, r));
      EXPECT_EQ(row[12 + c], 0);
    }
  }
}

TEST_F(RasterLayout, RotatedRowIComesFromGridColumnI) {
  SeparationSettings s = NeutralSettings();
  s.rotate = true;
  // Rotated, the source is 2 wide and 3 high, and raster row i of 10 bytes takes grid column i.
  // raster[i*10 + j] is the cyan of grid (i, j).
  const PrintRaster raster = Build(s, 2, 3); // printed 2 wide, 3 high
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) EXPECT_EQ(raster[i * 10 + j], Ink(i, j)) << i << "," << j;
  }
}

TEST_F(RasterLayout, GridStrideWiderThanTheImageIsHonoured) {
  // Auto-crop leaves the grid allocated wider than the used image.
  const PrintRaster raster = Build(NeutralSettings(), 2, 2);
  EXPECT_EQ(raster[0], Ink(0, 0));
  EXPECT_EQ(raster[1], Ink(1, 0));
  EXPECT_EQ(raster[10], Ink(0, 1));
}

TEST_F(RasterLayout, SourceLargerThanTheGridIsRefused) {
  // A width of 4 exceeds the 3-column grid. The refusal also empties the 7-byte raster passed in.
  SeparationSource source{&grid, 4, 2, &tables, nullptr};
  PrintRaster raster(7, 1);
  EXPECT_FALSE(BuildPrintPlanes(NeutralSettings(), source, raster));
  EXPECT_TRUE(raster.empty());
  SeparationSettings s = NeutralSettings();
  s.rotate = true;
  source.widthPx = 3; // rotated, 3 printed columns need 3 grid rows
  EXPECT_FALSE(BuildPrintPlanes(s, source, raster));
  // Width 3 by height 2 now fits the grid, so the missing tables alone cause this refusal.
  source.tables = nullptr;
  source.widthPx = 3;
  EXPECT_FALSE(BuildPrintPlanes(NeutralSettings(), source, raster));
}

TEST(Separation, FifthPlaneStaysZeroAndProgressRunsPerRow) {
  // A seeded random 17 × 9 grid with the white-last default curves, contrast and a threshold. The
  // fifth plane, at offset 68 of each 85-byte row, must stay zero.
  std::mt19937 random(7);
  PixelGrid grid;
  grid.Allocate(17, 9);
  for (InkPixel& cell : grid.cells) {
    cell = {static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
            static_cast<std::uint8_t>(random()), 0, static_cast<std::uint8_t>(random())};
  }
  const ToneCurveTables tables = BuildCurveTables(ParseCurvesHex(kWhiteLastCurvesText));
  SeparationSettings s = NeutralSettings();
  s.contrast = 40;
  s.thresholdOn = true;
  s.whiteThreshold = 50;
  SeparationSource source{&grid, 17, 9, &tables, nullptr};
  std::vector<int> progress;
  PrintRaster raster;
  ASSERT_TRUE(BuildPrintPlanes(s, source, raster, [&](int p) { progress.push_back(p); }));
  for (int r = 0; r < 9; ++r) {
    for (int j = 0; j < 17; ++j) ASSERT_EQ(raster[r * 85 + 68 + j], 0);
  }
  // The callback runs once before the rows (1) and once per row (9 rows), ending at 100.
  ASSERT_EQ(progress.size(), 10u);
  EXPECT_EQ(progress.front(), 1);
  EXPECT_EQ(progress[1], 11); // round(100 / 9)
  EXPECT_EQ(progress.back(), 100);
}

} // namespace
} // namespace image
