// Brightness, contrast and gamma on ink amounts, shared by the print
// separations and the screen preview. Inks are 0 (none) to 255 (full); the
// adjustments work on lightness u = 255 - ink so that "brighter" removes ink.
#pragma once

#include <cstdint>
#include <string_view>

namespace image {

// 259 (c + 255) / (255 (259 - c)): 1 at c = 0, above 1 for positive c.
float ComputeContrastFactor(double c);
// c read as the leading number of a value label such as "-20%".
float ComputeContrastFactor(std::string_view labelText);

// round((b - 10) / 3.5), halves to even: -3 at 0, 26 at 100, -31 at -100.
int ComputeBrightnessOffset(double b);
int ComputeBrightnessOffset(std::string_view labelText);

// One lightness value through the contrast and brightness maps.
std::uint8_t ContrastOfLightness(int u, float factor);  // round(clamp((u - 128) F + 128))
std::uint8_t BrightnessOfLightness(int u, int offset);  // clamp(u + B)

// The per-byte workers: three bytes mapped in place (lightness or screen
// bytes alike).
void ApplyContrastToBytes(std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, float factor);
void ApplyBrightnessToBytes(std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, int offset);

// On inks: a pixel without any ink is left alone (it stays white);
// otherwise each ink v becomes 255 - map(255 - v).
void AdjustContrastOfInks(std::uint8_t& c, std::uint8_t& m, std::uint8_t& y, float factor);
void AdjustBrightnessOfInks(std::uint8_t& c, std::uint8_t& m, std::uint8_t& y, int offset);

// The display gamma of the preview: v -> round(255 - 255 ((255 - v) / 255)^1.1).
// Never lowers an ink; 0 and 255 stay.
std::uint8_t InkGammaOf(std::uint8_t v);
void ApplyInkGamma(std::uint8_t& c, std::uint8_t& m, std::uint8_t& y);

} // namespace image
