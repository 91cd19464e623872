// The white toner and black removal decisions of the colour separation, on
// one opaque pixel whose inks have been through curves, contrast and
// brightness. Inline: they run once per pixel.
#pragma once

#include <cmath>
#include <cstdint>

#include "image/separation/separation_settings.h"

namespace image {

// The per-build constants derived from the settings.
struct SeparationConstants {
  float contrastFactor = 1;  // F
  int brightnessOffset = 0;  // B
  int densityWhite = 0;      // Wd = round(256 - max(5, 2.5 (100 - d)))
  int lightWhite = 0;        // Wl = round(2.5 d)
  int threshold = 0;         // T = round(2.5 t), media other than film
  double filmThreshold = 0;  // G = 7 t, film
  int blackLimit = 765;      // R = round(765 - 3 fz): ink sum that must be exceeded
  int blackInkMinimum = 256; // smallest ink above 255 - fz
  bool film = false;
  bool thresholdOn = false;
  bool blackRemoval = false;
};

SeparationConstants DeriveSeparationConstants(const SeparationSettings& settings);

// The black-removal tolerance within the range its dialog gives (0 to 50,
// slider 0 to 100 in halves). The INI value may be edited by hand; a huge
// or non-numeric value must not reach the integer sums of the builds.
inline double ClampBlackFuzz(double fz) { return std::isnan(fz) ? 0.0 : (fz < 0 ? 0.0 : (fz > 50 ? 50.0 : fz)); }

// White under a pixel with ink sum `sum` and strongest ink `strongest`;
// the first matching rule decides.
inline int WhiteForInks(const SeparationConstants& k, int sum, int strongest) {
  if (!k.thresholdOn) return k.densityWhite;
  if (sum <= 20) return k.densityWhite;
  if (k.film) {
    if (sum > k.filmThreshold) return 0;
    const double falloff = k.filmThreshold - sum;
    // G is a whole number for the slider's whole-number labels; a fractional
    // label is rounded here (halves to even) rather than cut by the byte store.
    return 6 + static_cast<int>(falloff >= 210.0 ? 210.0 : std::nearbyint(falloff));
  }
  if (strongest > k.threshold) return 0;
  if (strongest <= 10) return k.lightWhite;
  const int falloff = k.threshold - strongest;
  return falloff < 250 ? falloff : 250;
}

// Black removal takes away every toner, the white included, where all three
// inks are near full. Without black removal an ink-free pixel gets a fixed
// light white. Returns false when the pixel loses all toner.
inline bool ApplyBlackRule(const SeparationConstants& k, int& c, int& m, int& y, int& white) {
  const int sum = c + m + y;
  if (k.blackRemoval) {
    if (sum > k.blackLimit && c >= k.blackInkMinimum && m >= k.blackInkMinimum &&
        y >= k.blackInkMinimum) {
      c = m = y = white = 0;
      return false;
    }
  } else if (sum == 0) {
    white = 250;
  }
  return true;
}

} // namespace image
