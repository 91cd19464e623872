#include "image/preview/preview_render.h"
#include "image/preview/preview_render_composite.h"
#include "image/preview/preview_render_screen.h"

#include "image/separation/ink_adjust.h"

#include "support/temp_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace image {
namespace {

ToneCurveTables Identity() {
  ToneCurveTables t{};
  for (auto& row : t)
    for (int v = 0; v < 256; ++v) row[static_cast<std::size_t>(v)] = v;
  return t;
}

// Settings under which only the 0.98 step and the display gamma act:
// brightness offset 0 and contrast factor 1 for the preview.
PreviewColourSettings Plain() {
  PreviewColourSettings s;
  s.brightnessOffset = 0;
  s.contrastFactor = 1;
  s.printWhite = true;
  s.printCmy = true;
  s.density = 100;
  return s;
}

struct Px {
  int c, m, y, k, a;
  friend bool operator==(const Px&, const Px&) = default;
};
Px Colour(const PreviewColourSettings& s, PreviewPixel cell, bool masked = false) {
  const ToneCurveTables t = Identity();
  const PreviewColourRules rules(s, t);
  std::uint8_t out[5];
  rules.Apply(cell, masked, out);
  return {out[0], out[1], out[2], out[3], out[4]};
}
std::ostream& operator<<(std::ostream& o, const Px& p) {
  return o << p.c << "," << p.m << "," << p.y << "," << p.k << "," << p.a;
}

TEST(PreviewColourRules, NeutralLabelsUseThePreviewOffsets) {
  EXPECT_EQ(PreviewBrightnessOffset("0%"), -13);
  EXPECT_NEAR(PreviewContrastFactor("0%"), 1.08095, 1e-5); // 259 x 265 / (255 x 249)
  EXPECT_EQ(PreviewBrightnessOffset("100%"), 16);
}

TEST(PreviewColourRules, SinglePixels) {
  PreviewColourSettings s = Plain();
  EXPECT_EQ(Colour(s, {0, 0, 0, 240}), (Px{0, 0, 0, 0, 0}));        // not opaque
  EXPECT_EQ(Colour(s, {0, 0, 0, 241}), (Px{0, 0, 0, 0, 255}));      // ink-free stays
  const int full = InkGammaOf(250); // 0.98 x 255, then the display gamma
  EXPECT_EQ(Colour(s, {255, 255, 255, 255}), (Px{full, full, full, 0, 255}));
  EXPECT_EQ(Colour(s, {100, 0, 0, 255}), (Px{InkGammaOf(98), 0, 0, 0, 255}));
  EXPECT_EQ(Colour(s, {100, 0, 0, 255}, true), (Px{0, 200, 0, 0, 0})); // masked

  s.printWhite = false; // ink sum below 10 shows the medium
  EXPECT_EQ(Colour(s, {3, 3, 3, 255}), (Px{0, 0, 0, 0, 0}));
  EXPECT_EQ(Colour(s, {4, 3, 3, 255}).a, 255);

  s = Plain();
  s.blackRemoval = true;
  s.blackFuzz = 5; // R = 750: all three above 250 go
  EXPECT_EQ(Colour(s, {251, 251, 251, 255}).a, 0);
  EXPECT_EQ(Colour(s, {250, 255, 255, 255}).a, 255);
}

// The preview takes brightness before contrast, the reverse of the print.
// With B = 26 and F = 81585 / 50745 (contrast 60), worked by hand on
// lightness u = 255 - ink after the 0.98 step: ink 100: u 155 -> 181 -> 213,
// ink 42 (contrast first would give 58); ink 150: u 105 -> 131 -> 133, ink 122
// (138); ink 200: u 55 -> 81 -> 52, ink 203 (218); then the display gamma.
TEST(PreviewColourRules, BrightnessComesBeforeContrast) {
  PreviewColourSettings s = Plain();
  s.brightnessOffset = 26;
  s.contrastFactor = ComputeContrastFactor(60.0);
  EXPECT_EQ(Colour(s, {102, 153, 204, 255}), (Px{InkGammaOf(42), InkGammaOf(122), InkGammaOf(203), 0, 255}));
}

TEST(PreviewColourRules, WhiteDisplayAndGreyView) {
  PreviewColourSettings s = Plain();
  s.displayWhite = true;
  s.thresholdOn = true;
  s.threshold = 100; // Tp = 762
  s.density = 99;
  EXPECT_EQ(Colour(s, {10, 5, 4, 255}).c, InkGammaOf(10)); // S = 19: keeps its inks
  EXPECT_EQ(Colour(s, {10, 5, 5, 255}), (Px{0, 0, 0, 0, 255})); // S = 20: white toner
  EXPECT_EQ(Colour(s, {254, 254, 254, 255}), (Px{0, 0, 0, 0, 255}));

  s.density = 98; // no longer the full-white case: the inks fall off with Tp - S
  const Px partial = Colour(s, {100, 100, 100, 255});
  EXPECT_GT(partial.c, 0);
  EXPECT_LT(partial.c, InkGammaOf(98));

  s.thresholdOn = false;
  s.printCmy = false; // Threshold off and no colour: the inks go, the grey view draws
  const Px grey = Colour(s, {100, 50, 0, 255});
  EXPECT_EQ(grey.c, 0);
  EXPECT_EQ(grey.k, 1); // round(f) with f = 0.9604 x 254 / 254

  s = Plain();
  s.printCmy = false;
  s.threshold = 0; // Tp = 0: f = 0, the grey is the lightness
  const Px g = Colour(s, {0, 200, 0, 255});
  EXPECT_EQ(g.c, g.m);
  EXPECT_EQ(g.m, g.y);
  EXPECT_EQ(Colour(s, {250, 250, 250, 255}).c, 30); // above 145 shows as 30
}

// Exact display values, worked out by hand from the rules: the grey weights
// 0.3/0.4/0.3, the white fall-off f = wd x (Tp - S) / 254, the grey cut-off
// above 145 and the ink gamma 1.1.
TEST(PreviewColourRules, ExactGreyFallOffAndGammaValues) {
  EXPECT_EQ(InkGammaOf(128), 137); // 255 - 255 x (127/255)^1.1 = 136.54

  PreviewColourSettings s = Plain();
  s.printCmy = false; // grey view, Tp = 0 so f = 0
  // M = gamma(196) = 205: g = round(0.3 x 255 + 0.4 x 50 + 0.3 x 255) = 173.
  EXPECT_EQ(Colour(s, {0, 200, 0, 255}), (Px{82, 82, 82, 0, 255}));
  // A grey of exactly 146 is above the cut-off and shows as 30.
  EXPECT_EQ(Colour(s, {145, 255, 0, 255}), (Px{30, 30, 30, 0, 255}));

  s = Plain();
  s.displayWhite = true;
  s.thresholdOn = true;
  s.threshold = 50; // Tp = 381
  // S = 150: k = 231, f = 0.98 x 231 / 254; C = gamma(147) = 156 -> 17.
  EXPECT_EQ(Colour(s, {150, 0, 0, 255}), (Px{17, 0, 0, 0, 255}));
  // S = 100: k is held at 254, f = 0.98; C = gamma(98) = 112 -> 2.
  EXPECT_EQ(Colour(s, {100, 0, 0, 255}), (Px{2, 0, 0, 0, 255}));
}

// A hand-edited tolerance acts as the dialog's largest, 50 (R = 615).
TEST(PreviewColourRules, HandEditedFuzzActsAsTheDialogsLargest) {
  PreviewColourSettings s = Plain();
  s.blackRemoval = true;
  for (const double fz : {1e9, std::numeric_limits<double>::infinity()}) {
    s.blackFuzz = fz;
    EXPECT_EQ(Colour(s, {100, 100, 100, 255}).a, 255);
    EXPECT_EQ(Colour(s, {210, 210, 210, 255}).a, 0);
  }
  s.blackFuzz = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(Colour(s, {255, 255, 255, 255}).a, 255);
}

TEST(PreviewColourRules, FoilShowsOneGreyForEveryOpaqueCell) {
  std::uint8_t out[5];
  FoilSample({7, 8, 9, 241}, 88, out);
  EXPECT_EQ(out[0], 224);
  EXPECT_EQ(out[2], 224);
  EXPECT_EQ(out[4], 255);
  FoilSample({7, 8, 9, 240}, 88, out);
  EXPECT_EQ(out[0] + out[4], 0);
}

TEST(PreviewSampling, SizeAndNearestCells) {
  EXPECT_EQ(PreviewImageSize(304, 430, 595, 842, 100, 200).width, 51); // trunc(51.09)
  EXPECT_TRUE(PreviewImageSize(304, 430, 595, 842, 1, 200).Empty());   // below one pixel
  EXPECT_TRUE(PreviewImageSize(304, 430, 0, 842, 100, 200).Empty());

  // A 4 x 2 grid whose cells carry their column and row.
  PreviewGrid grid;
  grid.Allocate(4, 2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) grid.At(c, r) = {static_cast<std::uint8_t>(c + 1), static_cast<std::uint8_t>(r + 1), 0, 255};
  const auto cells = [&](PreviewSource src, PreviewSize size) {
    std::vector<std::pair<int, int>> seen;
    SamplePreview(src, size, [&](const PreviewPixel& cell, int, int, std::uint8_t* out) {
      seen.emplace_back(cell.c, cell.m);
      out[4] = 255;
    });
    return seen;
  };
  // Up-sampling 4 columns to 8: x = 1, 1.5, 2, 2.5, ..., 4 rounds half to
  // even; x = 4.5 is past the image, so the eighth column takes no sample.
  const auto up = cells({&grid, 4, 2, false}, {8, 1});
  const std::vector<int> wantCols = {1, 2, 2, 2, 3, 4, 4};
  ASSERT_EQ(up.size(), wantCols.size());
  for (std::size_t i = 0; i < wantCols.size(); ++i) EXPECT_EQ(up[i].first, wantCols[i]) << i;
  // Two columns to twelve: x = 1 + 3/6 accumulates to a little below 1.5
  // (about 1e-19) and takes column 1; a double copy of it would be 1.5 and
  // round to column 2.
  const auto fine = cells({&grid, 2, 1, false}, {12, 1});
  const std::vector<int> fineCols = {1, 1, 1, 1, 2, 2, 2};
  ASSERT_EQ(fine.size(), fineCols.size());
  for (std::size_t i = 0; i < fineCols.size(); ++i) EXPECT_EQ(fine[i].first, fineCols[i]) << i;
  // Down-sampling: every other column, rows 1 and 2.
  const auto down = cells({&grid, 4, 2, false}, {2, 2});
  EXPECT_EQ(down, (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {1, 2}, {3, 2}}));
  // Rotated: printed 2 wide and 4 tall; printed (column x, row y) is grid (y, x).
  const auto rotated = cells({&grid, 2, 4, true}, {2, 4});
  EXPECT_EQ(rotated.front(), (std::pair<int, int>{1, 1}));
  EXPECT_EQ(rotated[1], (std::pair<int, int>{1, 2}));
  EXPECT_EQ(rotated[2], (std::pair<int, int>{2, 1}));
  EXPECT_EQ(rotated.back(), (std::pair<int, int>{4, 2}));
}

TEST(PreviewComposite, BlendRules) {
  using raster::Rgb;
  const raster::Bgra white = Rgb(255, 255, 255);
  EXPECT_EQ(BlendPreviewPixel(Rgb(10, 100, 200, 255), white), Rgb(10, 100, 200, 255)); // dark: AND
  EXPECT_EQ(BlendPreviewPixel(Rgb(10, 100, 200, 255), Rgb(0xF0, 0x0F, 0xFF)), Rgb(10 & 0xF0, 100 & 0x0F, 200, 255));
  EXPECT_EQ(BlendPreviewPixel(Rgb(250, 250, 250, 255), Rgb(20, 30, 200)), Rgb(170, 180, 255, 255)); // B > 245
  EXPECT_EQ(BlendPreviewPixel(Rgb(250, 250, 244, 255), Rgb(20, 30, 200)), Rgb(180, 190, 255, 255));
}

TEST(PreviewComposite, ClippedCopyWithoutShear) {
  raster::BitmapBits img(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) img.SetPixel(x, y, raster::Rgb(x * 10, y * 10, 0, 255));
  raster::BitmapBits page(4, 4, raster::Rgb(255, 255, 255));
  CompositeMode copy;
  copy.copy = true; // factor 1, offset 0: pixels pass unchanged
  CompositePreviewOnBackground(img, page, 3, 1, copy); // two columns fall off the right edge
  EXPECT_EQ(page.Pixel(2, 0), raster::Rgb(0, 0, 0, 255));
  EXPECT_EQ(page.Pixel(3, 0), raster::Rgb(10, 0, 0, 255));
  EXPECT_EQ(page.Pixel(2, 1), raster::Rgb(0, 10, 0, 255)); // row 2 starts in column 3 again
  EXPECT_EQ(page.Pixel(3, 1), raster::Rgb(10, 10, 0, 255));
  EXPECT_EQ(page.Pixel(2, 2), raster::Rgb(255, 255, 255));
  copy.brightnessOffset = 5;
  raster::BitmapBits page2(4, 4, raster::Rgb(255, 255, 255));
  CompositePreviewOnBackground(img, page2, 1, 1, copy);
  EXPECT_EQ(page2.Pixel(1, 1), raster::Rgb(15, 15, 5, 255));
}

// The copied picture's screen bytes take contrast before brightness, as the
// print does. F = 81585 / 50745 (contrast 60), B = 26, worked by hand:
// R 150 -> 163 -> 189 (brightness first: 205), G 100 -> 83 -> 109 (125),
// B 200 -> 244 -> 255 (255).
TEST(PreviewComposite, CopyTakesContrastBeforeBrightness) {
  raster::BitmapBits img(1, 1, raster::Rgb(150, 100, 200, 255));
  raster::BitmapBits page(2, 2, raster::Rgb(255, 255, 255));
  CompositeMode copy;
  copy.copy = true;
  copy.contrastFactor = ComputeContrastFactor(60.0);
  copy.brightnessOffset = 26;
  CompositePreviewOnBackground(img, page, 1, 1, copy);
  EXPECT_EQ(page.Pixel(0, 0), raster::Rgb(189, 109, 255, 255));
}

class PreviewScreen : public ::testing::Test {
protected:
  void SetUp() override {
    const auto profiles = folders.program() / "profiles";
    std::filesystem::create_directories(profiles);
    for (const char* name : {"sRGB.icm", "OKC711P2.ICM"}) {
      std::filesystem::copy_file(std::filesystem::path(QLM_PROFILE_DIR) / name, profiles / name);
    }
    ForgetScreenTransform();
  }
  void TearDown() override { ForgetScreenTransform(); }
  testsupport::TempFolders folders;
};

TEST_F(PreviewScreen, TransformIsMadeOnceForUnchangedProfiles) {
  const int before = ScreenTransformsMade();
  for (int i = 0; i < 3; ++i) {
    std::vector<std::uint8_t> data = {0, 0, 0, 0, 255, 255, 0, 0, 0, 255};
    const ConversionOutcome out = TransformPreviewToScreenCached(data, 2, 1, {});
    ASSERT_TRUE(out.ok) << out.detail;
    ASSERT_EQ(data.size(), 8u);
    EXPECT_GT(data[0], 200); // no ink: near white
    EXPECT_GT(data[4], data[6]); // cyan: more blue than red
  }
  EXPECT_EQ(ScreenTransformsMade() - before, 1);

  std::vector<std::uint8_t> data(5, 0);
  const ConversionOutcome missing = TransformPreviewToScreenCached(data, 1, 1, {"", "nothing.icc"});
  EXPECT_FALSE(missing.ok);
  ASSERT_EQ(missing.messages.size(), 1u);
  EXPECT_EQ(missing.messages[0].textNumber, 133);
  EXPECT_EQ(data.size(), 5u);
}

TEST_F(PreviewScreen, PictureOfAFixedFixture) {
  PreviewGrid grid;
  grid.Allocate(40, 30);
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 40; ++c) {
      grid.At(c, r) = {static_cast<std::uint8_t>(c * 6), static_cast<std::uint8_t>(r * 8),
                       static_cast<std::uint8_t>((c + r) * 3), static_cast<std::uint8_t>(c == r ? 0 : 255)};
    }
  PreviewColourSettings s;
  s.brightnessOffset = PreviewBrightnessOffset("0%");
  s.contrastFactor = PreviewContrastFactor("0%");
  s.threshold = 60;
  s.density = 100;
  const PreviewColourRules rules(s, Identity());
  const PreviewSize size{25, 20};
  const std::vector<std::uint8_t> samples = RenderColourSamples({&grid, 40, 30, false}, size, rules, {});
  std::vector<std::uint8_t> converted = samples;
  ASSERT_TRUE(TransformPreviewToScreenCached(converted, size.width, size.height, {}).ok);
  const raster::BitmapBits bits = PreviewPictureFrom(samples, converted, size);
  ASSERT_EQ(bits.Width(), 25);
  EXPECT_EQ(bits.Pixel(0, 0).a, 0);   // the transparent diagonal keeps A = 0
  EXPECT_EQ(bits.Pixel(1, 0).a, 255);
  std::uint64_t hash = 1469598103934665603ULL; // FNV-1a over the picture
  for (const std::uint8_t b : bits.ToBytes()) hash = (hash ^ b) * 1099511628211ULL;
  EXPECT_EQ(hash, 5847754832158051247ULL);
}

} // namespace
} // namespace image
