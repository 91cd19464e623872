#include "image/separation/white_rules.h"

#include <algorithm>
#include <cmath>

#include "image/separation/ink_adjust.h"

namespace image {
namespace {

// Halves to even (default rounding mode), then into 0..255 for a byte.
int RoundToByteRange(double value) {
  return static_cast<int>(std::clamp(std::nearbyint(value), 0.0, 255.0));
}

} // namespace

SeparationConstants DeriveSeparationConstants(const SeparationSettings& settings) {
  SeparationConstants k;
  k.contrastFactor = ComputeContrastFactor(settings.contrast);
  k.brightnessOffset = ComputeBrightnessOffset(settings.brightness);
  const double d = settings.whiteDensity;
  k.densityWhite = RoundToByteRange(256.0 - std::max(5.0, 2.5 * (100.0 - d)));
  k.lightWhite = RoundToByteRange(2.5 * d);
  k.threshold = static_cast<int>(std::nearbyint(2.5 * settings.whiteThreshold));
  k.filmThreshold = 7.0 * settings.whiteThreshold;
  k.film = settings.medium == MediumClass::Film;
  k.thresholdOn = settings.thresholdOn;
  k.blackRemoval = settings.blackRemoval;
  if (k.blackRemoval) {
    const double fz = ClampBlackFuzz(settings.blackFuzz);
    k.blackLimit = static_cast<int>(std::nearbyint(765.0 - 3.0 * fz));
    // An ink (a whole number) is above 255 - fz exactly when it reaches
    // floor(255 - fz) + 1.
    k.blackInkMinimum = static_cast<int>(std::clamp(std::floor(255.0 - fz) + 1.0, -1.0, 256.0));
  }
  return k;
}

} // namespace image
