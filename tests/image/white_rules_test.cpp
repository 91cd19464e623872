#include "image/separation/white_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "image/separation_fixture.h"

namespace image {
namespace {

using testing::Bytes;
using testing::Inks;
using testing::NeutralSettings;
using testing::SeparateOne;

TEST(WhiteRules, DensityWhiteOverTheSlider) {
  struct Case { double d; int white; } cases[] = {
      {100, 251}, {99, 251}, {98, 251}, {97, 248}, {96, 246}, {50, 131}, {1, 8}, {0, 6}};
  for (const Case& c : cases) {
    SeparationSettings s = NeutralSettings();
    s.whiteDensity = c.d;
    EXPECT_EQ(DeriveSeparationConstants(s).densityWhite, c.white) << "d = " << c.d;
    // Threshold off: every opaque pixel with ink gets the density white.
    EXPECT_EQ(SeparateOne(Inks(100, 0, 0), s).w, c.white) << "d = " << c.d;
  }
}

TEST(WhiteRules, FilmWithThresholdFollowsTheInkSum) {
  SeparationSettings s = NeutralSettings();
  s.medium = MediumClass::Film;
  s.thresholdOn = true;
  s.whiteThreshold = 10; // G = 70
  s.whiteDensity = 97;   // Wd = 248
  struct Case { int c, m, y, white; } cases[] = {
      {20, 0, 0, 248}, {10, 10, 10, 46}, {30, 40, 0, 6}, {71, 0, 0, 0}, {0, 35, 36, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SeparateOne(Inks(c.c, c.m, c.y), s).w, c.white) << c.c << " " << c.m << " " << c.y;
  }
  // The fall-off is capped at 210 above the base of 6.
  s.whiteThreshold = 100; // G = 700
  EXPECT_EQ(SeparateOne(Inks(100, 100, 0), s).w, 216);
  // Threshold off on film: the density white everywhere.
  s.thresholdOn = false;
  EXPECT_EQ(SeparateOne(Inks(200, 200, 200), s).w, 248);
}

TEST(WhiteRules, OtherMediaWithThresholdFollowTheStrongestInk) {
  SeparationSettings s = NeutralSettings();
  s.thresholdOn = true;
  s.whiteThreshold = 60; // T = 150
  s.whiteDensity = 40;   // Wd = 106, Wl = 100
  struct Case { int c, m, y, white; } cases[] = {
      {8, 8, 4, 106},   // S = 20: near-white, density white
      {8, 8, 8, 100},   // S = 24, X = 8: light white
      {10, 10, 1, 100}, // X = 10: still light white
      {11, 10, 0, 139}, // X = 11: T - X
      {100, 5, 5, 50},  // X = 100: T - X
      {150, 0, 0, 0},   // X = T: 0
      {151, 0, 0, 0}};  // darker than the threshold
  for (const Case& c : cases) {
    EXPECT_EQ(SeparateOne(Inks(c.c, c.m, c.y), s).w, c.white) << c.c << " " << c.m << " " << c.y;
  }
  // An odd t puts 2.5 t on a half, which goes to the even neighbour:
  // t = 61 gives 152 (not 153 as rounding halves up would), t = 63 gives
  // 158 (not 157 as cutting would). X = 100 shows T - X.
  struct Odd { double t; int white; } odd[] = {{61, 52}, {63, 58}};
  for (const Odd& o : odd) {
    s.whiteThreshold = o.t;
    EXPECT_EQ(SeparateOne(Inks(100, 5, 5), s).w, o.white) << "t = " << o.t;
  }
  // The fall-off is capped at 250 (T = 250 at t = 100).
  s.whiteThreshold = 100;
  EXPECT_EQ(SeparateOne(Inks(0, 0, 0), s).w, 250); // ink-free: the black rule's 250
  SeparationConstants k = DeriveSeparationConstants(s);
  EXPECT_EQ(WhiteForInks(k, 33, 11), 239);
  EXPECT_EQ(WhiteForInks(k, 21, 0), k.lightWhite);
}

TEST(BlackRule, RemovesNearBlackOnlyWhenAllInksPassTheFuzz) {
  SeparationSettings s = NeutralSettings();
  s.blackRemoval = true;
  s.blackFuzz = 5; // R = 750, each ink above 250
  s.brightness = 7; // B = -1: the inks darken by one, so 250 from the curve gives 251
  const Bytes removed = SeparateOne(Inks(250, 250, 250), s);
  EXPECT_EQ(removed, (Bytes{0, 0, 0, 0, 0}));

  s.brightness = -8; // B = -5: 245, 250, 250 become 250, 255, 255
  const Bytes kept = SeparateOne(Inks(245, 250, 250), s);
  EXPECT_EQ(kept, (Bytes{250, 255, 255, 251, 0}));

  SeparationConstants k = DeriveSeparationConstants(s);
  EXPECT_EQ(k.blackLimit, 750);
  int c = 251, m = 251, y = 251, w = 9;
  EXPECT_FALSE(ApplyBlackRule(k, c, m, y, w));
  EXPECT_EQ(w, 0);
}

TEST(BlackRule, MissingFuzzRemovesNothing) {
  SeparationSettings s = NeutralSettings();
  s.blackRemoval = true;
  s.blackFuzz = 0; // R = 765: no sum exceeds it
  const SeparationConstants k = DeriveSeparationConstants(s);
  int c = 255, m = 255, y = 255, w = 251;
  EXPECT_TRUE(ApplyBlackRule(k, c, m, y, w));
  EXPECT_EQ(w, 251);
}

// A hand-edited tolerance is held to the dialog's range (0 to 50) before
// any sum: 1e9 acts as 50 (R = 615, each ink above 205), never as a
// limit that removes every pixel.
TEST(BlackRule, HandEditedFuzzActsAsTheDialogsLargest) {
  SeparationSettings s = NeutralSettings();
  s.blackRemoval = true;
  for (const double fz : {1e9, 1e300, std::numeric_limits<double>::infinity(), 50.0}) {
    SCOPED_TRACE(fz);
    s.blackFuzz = fz;
    const SeparationConstants k = DeriveSeparationConstants(s);
    EXPECT_EQ(k.blackLimit, 615);
    EXPECT_EQ(k.blackInkMinimum, 206);
    EXPECT_EQ(SeparateOne(Inks(100, 100, 100), s), (Bytes{100, 100, 100, 251, 0}));
    EXPECT_EQ(SeparateOne(Inks(210, 210, 210), s), (Bytes{0, 0, 0, 0, 0}));
  }
  for (const double fz : {-1e9, std::numeric_limits<double>::quiet_NaN()}) {
    s.blackFuzz = fz; // as no tolerance: nothing goes
    EXPECT_EQ(DeriveSeparationConstants(s).blackLimit, 765);
    EXPECT_EQ(SeparateOne(Inks(250, 250, 250), s), (Bytes{250, 250, 250, 251, 0}));
  }
}

TEST(BlackRule, InkFreePixelGetsLightWhiteOnlyWithoutBlackRemoval) {
  SeparationSettings s = NeutralSettings();
  s.whiteDensity = 0;  // Wd = 6
  s.thresholdOn = true;
  s.whiteThreshold = 0;
  EXPECT_EQ(SeparateOne(Inks(0, 0, 0), s), (Bytes{0, 0, 0, 250, 0}));
  s.blackRemoval = true;
  s.blackFuzz = 5;
  EXPECT_EQ(SeparateOne(Inks(0, 0, 0), s), (Bytes{0, 0, 0, 6, 0})); // S <= 20: Wd
  s.thresholdOn = false;
  s.whiteDensity = 50;
  EXPECT_EQ(SeparateOne(Inks(0, 0, 0), s), (Bytes{0, 0, 0, 131, 0}));
}

} // namespace
} // namespace image
