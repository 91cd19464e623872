/*
 * Checks the ink adjustments: contrast factors and brightness offsets read from a number or a
 * percentage label, their clamped maps on RGB bytes, their inverse use on CMY inks, and the ink
 * gamma table. A label with no number, or an empty one, acts as zero.
 */
#include "image/separation/ink_adjust.h"

#include <gtest/gtest.h>

namespace image {
namespace {

TEST(InkAdjust, FactorsAndOffsetsFromLabels) {
  EXPECT_EQ(ComputeContrastFactor(0.0), 1.0f);
  EXPECT_GT(ComputeContrastFactor(20.0), 1.0f);
  EXPECT_LT(ComputeContrastFactor(-20.0), 1.0f);
  EXPECT_EQ(ComputeContrastFactor(std::string_view("0%")), 1.0f);
  EXPECT_EQ(ComputeContrastFactor(std::string_view("no number")), 1.0f);
  // Zero brightness still gives an offset of -3, so the offsets are not symmetric: 100 gives 26
  // and -100 gives -31.
  EXPECT_EQ(ComputeBrightnessOffset(0.0), -3);
  EXPECT_EQ(ComputeBrightnessOffset(100.0), 26);
  EXPECT_EQ(ComputeBrightnessOffset(-100.0), -31);
  EXPECT_EQ(ComputeBrightnessOffset(std::string_view("100%")), 26);
  EXPECT_EQ(ComputeBrightnessOffset(std::string_view("-100%")), -31);
  EXPECT_EQ(ComputeBrightnessOffset(std::string_view("")), -3);
}

TEST(InkAdjust, ByteMapsClampAtTheEdges) {
  const float strong = ComputeContrastFactor(100.0);
  std::uint8_t a = 0, b = 128, c = 255;
  // With a factor above one, 0 and 255 stay pinned by the clamp and 128 stays fixed in the middle.
  ApplyContrastToBytes(a, b, c, strong);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 128);
  EXPECT_EQ(c, 255);
  a = 10, b = 128, c = 250;
  ApplyContrastToBytes(a, b, c, ComputeContrastFactor(-100.0));
  EXPECT_GT(a, 10);
  EXPECT_LT(c, 250);
  a = 3, b = 100, c = 253;
  ApplyBrightnessToBytes(a, b, c, -5);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 95);
  EXPECT_EQ(c, 248);
  ApplyBrightnessToBytes(a, b, c, 10);
  EXPECT_EQ(c, 255);
}

TEST(InkAdjust, InksWorkOnLightnessAndSkipInkFreePixels) {
  std::uint8_t c = 0, m = 0, y = 0;
  AdjustBrightnessOfInks(c, m, y, -31);
  AdjustContrastOfInks(c, m, y, ComputeContrastFactor(-100.0));
  // A pixel with no ink is left as it is, even by the darkest brightness and the flattest
  // contrast.
  EXPECT_EQ(c + m + y, 0);
  c = 0, m = 0, y = 5;
  AdjustBrightnessOfInks(c, m, y, -31); // darker: more ink on every channel
  EXPECT_EQ(c, 31);
  EXPECT_EQ(m, 31);
  EXPECT_EQ(y, 36);
  // Inks move opposite to the offset: 31 - 26 = 5 and 36 - 26 = 10.
  AdjustBrightnessOfInks(c, m, y, 26); // lighter: less ink
  EXPECT_EQ(c, 5);
  EXPECT_EQ(y, 10);
}

TEST(InkAdjust, GammaNeverLowersAnInk) {
  EXPECT_EQ(InkGammaOf(0), 0);
  EXPECT_EQ(InkGammaOf(255), 255);
  int previous = 0;
  for (int v = 0; v < 256; ++v) {
    const int g = InkGammaOf(static_cast<std::uint8_t>(v));
    EXPECT_GE(g, v);
    EXPECT_GE(g, previous);
    previous = g;
  }
  std::uint8_t c = 128, m = 0, y = 255;
  ApplyInkGamma(c, m, y);
  EXPECT_EQ(c, InkGammaOf(128));
  EXPECT_GT(c, 128);
}

} // namespace
} // namespace image
