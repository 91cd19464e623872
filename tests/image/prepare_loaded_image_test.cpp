/*
 * Checks the pure steps that prepare a loaded picture: how FitNaturalSize picks a scale factor k
 * and a rotate flag for a printable area, how a key built by MakeBackgroundKey drives
 * ApplyOpacity's exact and tolerant removal, the alpha-below-50 test of HasTransparency, and
 * ApplyOpacity's progress calls.
 */
#include "image/loading/prepare_loaded_image.h"

#include <gtest/gtest.h>

#include <vector>

using namespace image;

namespace {

// Printable area 500 x 700 points throughout.
TEST(FitNaturalSize, FourCases) {
  // Each case gives a natural size, the expected rotate flag and k, and the expected sides nw * k
  // and nh * k; e.g. 400 x 800 is too tall for 700, so k = 700 / 800 = 0.875, giving 350 x 700.
  struct Case { float nw, nh; bool rotate; float k; float outW, outH; };
  const Case cases[] = {
      {400, 600, false, 1, 400, 600},
      {400, 800, false, 0.875f, 350, 700},
      {600, 450, true, 1, 600, 450},
      {800, 450, true, 0.875f, 700, 393.75f},
      {600, 900, false, 7.0f / 9, 466.67f, 700},
      {520, 600, true, 700.0f / 520, 700, 807.69f},
      {500, 700, false, 1, 500, 700},
  };
  for (const Case& c : cases) {
    const FitDecision f = FitNaturalSize(c.nw, c.nh, 500, 700);
    EXPECT_EQ(f.rotate, c.rotate) << c.nw << " x " << c.nh;
    EXPECT_NEAR(f.k, c.k, 1e-5) << c.nw << " x " << c.nh;
    EXPECT_NEAR(c.nw * f.k, c.outW, 0.01);
    EXPECT_NEAR(c.nh * f.k, c.outH, 0.01);
  }
  // Unrounded printable sides in the min() of case 4, rounded ones elsewhere.
  EXPECT_NEAR(FitNaturalSize(1000, 1500, 500.4f, 700.4f).k, 700.4f / 1500, 1e-6);
  EXPECT_NEAR(FitNaturalSize(400, 800, 500.4f, 700.4f).k, 700.0f / 800, 1e-6);
}

// Flattens four-value pixels into one byte vector, each value cut to 8 bits.
std::vector<std::uint8_t> Rgba(std::initializer_list<std::array<int, 4>> px) {
  std::vector<std::uint8_t> v;
  for (const auto& p : px)
    for (int c : p) v.push_back(std::uint8_t(c));
  return v;
}

// The key is built from the bytes at the start of px, applied to every pixel with no progress
// callback, and only the alpha bytes, every fourth from index 3, are returned.
std::vector<int> AlphaAfter(std::vector<std::uint8_t> px, int kind, int m, bool remove) {
  const BackgroundKey key = MakeBackgroundKey(px.data(), kind, m);
  ApplyOpacity(px.data(), px.size() / 4, remove, key, {});
  std::vector<int> a;
  for (std::size_t i = 3; i < px.size(); i += 4) a.push_back(px[i]);
  return a;
}

TEST(BackgroundRules, ExactRuleTakesOnlyTheKeyColour) {
  auto px = Rgba({{255, 255, 255, 255}, {254, 255, 255, 255}, {255, 255, 255, 77}, {0, 0, 0, 60}});
  // With removal the key colour loses its alpha whatever it was (77 becomes 0), while (254, 255,
  // 255) and black keep theirs; without removal every alpha comes back 255.
  EXPECT_EQ(AlphaAfter(px, 1, 5, true), (std::vector<int>{0, 255, 0, 60}));
  EXPECT_EQ(AlphaAfter(px, 1, 5, false), (std::vector<int>{255, 255, 255, 255}));
}

TEST(BackgroundRules, TolerantRuleAroundTheCentre) {
  // White key, m = 5: centre 251, channels 247..255 go.
  auto white = Rgba({{255, 255, 255, 255}, {247, 250, 255, 255}, {246, 255, 255, 255}, {251, 251, 251, 90}});
  // (246, 255, 255) stays because 246 is one below the lowest kept channel, 247; the grey 251
  // pixel goes although its alpha was 90.
  EXPECT_EQ(AlphaAfter(white, 2, 5, true), (std::vector<int>{0, 0, 255, 0}));
  // Black key, m = 5: centre 5, channels 1..9 go, exact black too, (0, 5, 5) stays.
  auto black = Rgba({{0, 0, 0, 255}, {1, 9, 5, 255}, {0, 5, 5, 255}, {10, 5, 5, 255}, {0, 0, 0, 255}});
  EXPECT_EQ(AlphaAfter(black, 0, 5, true), (std::vector<int>{0, 0, 255, 255, 0}));
  // m = 0 leaves only the exact match.
  auto grey = Rgba({{128, 128, 128, 255}, {128, 128, 129, 255}});
  EXPECT_EQ(AlphaAfter(grey, 2, 0, true), (std::vector<int>{0, 255}));
}

TEST(BackgroundRules, CentreTestsLookAtTheKey) {
  // key < m and key + m > 255 both hold for m = 200 and key 100: the second wins.
  const std::uint8_t px[4] = {100, 30, 240, 255};
  const BackgroundKey k = MakeBackgroundKey(px, 2, 200);
  EXPECT_EQ(k.centre[0], 56);  // 256 - 200
  EXPECT_EQ(k.centre[1], 200); // only key < m
  EXPECT_EQ(k.centre[2], 56);
}

TEST(Transparency, OnePixelBelowFiftyCounts) {
  auto px = Rgba({{1, 2, 3, 255}, {1, 2, 3, 50}, {1, 2, 3, 49}});
  // The third pixel's alpha 49 is the only one below 50; with a count of 2 only alphas 255 and 50
  // are looked at.
  EXPECT_TRUE(HasTransparency(px.data(), 3));
  EXPECT_FALSE(HasTransparency(px.data(), 2));
}

TEST(BackgroundRules, ProgressClimbsInLargePictures) {
  // Every byte is 200, so with the exact rule and m = 0 each pixel matches the key.
  std::vector<std::uint8_t> px(100 * 200 * 4, 200);
  const BackgroundKey key = MakeBackgroundKey(px.data(), 1, 0);
  std::vector<int> seen;
  ApplyOpacity(px.data(), 100 * 200, true, key, [&](int v) { seen.push_back(v); });
  ASSERT_EQ(seen.size(), 3u); // every 5001 pixels of 20000
  EXPECT_EQ(seen.front(), 20); // round((4 x 5000 + 1) / 1000)
  EXPECT_LE(seen.back(), 80);
}

} // namespace
