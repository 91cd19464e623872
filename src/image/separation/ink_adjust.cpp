/*
 * Turns slider values into a contrast factor and a brightness offset, and applies them to bytes
 * through the lightness u = 255 - ink. The ink versions flip each ink to lightness, map it and
 * flip it back, so raising lightness removes ink. A pixel with no ink is never changed. The ink
 * gamma is a 256-entry table that is built on the first call and only looked up afterwards.
 */
#include "image/separation/ink_adjust.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/number_forms.h"

namespace image {
namespace {

// std::nearbyint rounds exact halves to the even neighbour under the default
// rounding mode, which the program never changes. NaN (a contrast of
// exactly 259 divides by zero) counts as 0 rather than reaching the cast.
std::uint8_t RoundClampByte(double value) {
  // Written as !(value > 0) so that negative values and NaN both give 0.
  if (!(value > 0.0)) return 0;
  if (value >= 255.0) return 255;
  return static_cast<std::uint8_t>(std::nearbyint(value));
}

} // namespace

float ComputeContrastFactor(double c) {
  // For example, c = 100 gives 259 * 355 / (255 * 159) ≈ 2.268 and c = -100 gives 259 * 155 / (255
  // * 359) ≈ 0.4385. The result grows without bound as c nears 259.
  return static_cast<float>(259.0 * (c + 255.0) / (255.0 * (259.0 - c)));
}

float ComputeContrastFactor(std::string_view labelText) {
  return ComputeContrastFactor(platform::LeadingNumber(labelText));
}

int ComputeBrightnessOffset(double b) { return static_cast<int>(std::nearbyint((b - 10.0) / 3.5)); }

int ComputeBrightnessOffset(std::string_view labelText) {
  return ComputeBrightnessOffset(platform::LeadingNumber(labelText));
}

std::uint8_t ContrastOfLightness(int u, float factor) {
  // For example, u = 200 with F = 2 gives 72 * 2 + 128 = 272, which clamps to 255. u = 128 stays
  // 128 for any factor.
  return RoundClampByte((u - 128) * static_cast<double>(factor) + 128.0);
}

std::uint8_t BrightnessOfLightness(int u, int offset) {
  return static_cast<std::uint8_t>(std::clamp(u + offset, 0, 255));
}

void ApplyContrastToBytes(std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, float factor) {
  a = ContrastOfLightness(a, factor);
  b = ContrastOfLightness(b, factor);
  c = ContrastOfLightness(c, factor);
}

void ApplyBrightnessToBytes(std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, int offset) {
  a = BrightnessOfLightness(a, offset);
  b = BrightnessOfLightness(b, offset);
  c = BrightnessOfLightness(c, offset);
}

void AdjustContrastOfInks(std::uint8_t& c, std::uint8_t& m, std::uint8_t& y, float factor) {
  if ((c | m | y) == 0) return;
  // Each ink is at most 255, so each lightness fits in a byte; the mapped bytes are flipped back
  // the same way.
  std::uint8_t uc = 255 - c, um = 255 - m, uy = 255 - y;
  ApplyContrastToBytes(uc, um, uy, factor);
  c = 255 - uc;
  m = 255 - um;
  y = 255 - uy;
}

void AdjustBrightnessOfInks(std::uint8_t& c, std::uint8_t& m, std::uint8_t& y, int offset) {
  if ((c | m | y) == 0) return;
  std::uint8_t uc = 255 - c, um = 255 - m, uy = 255 - y;
  ApplyBrightnessToBytes(uc, um, uy, offset);
  c = 255 - uc;
  m = 255 - um;
  y = 255 - uy;
}

std::uint8_t InkGammaOf(std::uint8_t v) {
  // Worked out once per byte: the preview applies it to every pixel it draws.
  static const std::array<std::uint8_t, 256> table = [] {
    static constexpr float kExponent = 1.1f;
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
      // i is the ink, so lightness runs from 1 at no ink to 0 at full ink. For example, i = 128
      // gives 255 - 255 * (127/255)^1.1 ≈ 136.55, which rounds to 137.
      const double lightness = (255 - i) / 255.0;
      t[static_cast<std::size_t>(i)] = RoundClampByte(255.0 - 255.0 * std::pow(lightness, static_cast<double>(kExponent)));
    }
    return t;
  }();
  // A byte index is always within the 256 entries.
  return table[v];
}

void ApplyInkGamma(std::uint8_t& c, std::uint8_t& m, std::uint8_t& y) {
  c = InkGammaOf(c);
  m = InkGammaOf(m);
  y = InkGammaOf(y);
}

} // namespace image
