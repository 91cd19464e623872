/*
 * Turns the preview grid into display pixels. PreviewCopySize and PreviewImageSize size the
 * preview from the paper and printed size. SamplePreview runs the colour or foil rules over the
 * grid into five-byte C, M, Y, K, A samples. PreviewPictureFrom takes B, G, R from the screen
 * conversion and A from those samples. PreviewColourRules works out its curves and thresholds once
 * in its constructor, so Apply, which SamplePreview may call from several threads, only reads
 * them.
 */
#include "image/preview/preview_render.h"

#include "image/separation/ink_adjust.h"
#include "image/separation/white_rules.h"
#include "platform/number_forms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace image {
namespace {

int RoundInt(double v) { return static_cast<int>(platform::RoundHalfEven(v)); }

// round(0.98 v), exact halves to even, as the print scales its inks.
std::uint8_t NinetyEightPercent(int v) {
  // Integer arithmetic keeps the halves exact. v = 75 gives 7350, q = 73, r = 50, and the odd q
  // rounds up to 74. v = 25 gives 2450, q = 24, r = 50, and it stays 24. v = 5 gives 490, r = 90,
  // so 5.
  const int scaled = 98 * v, q = scaled / 100, r = scaled % 100;
  return static_cast<std::uint8_t>((r > 50 || (r == 50 && (q & 1))) ? q + 1 : q);
}

std::uint8_t ToByte(double v) { return platform::ClampToByte(v); }

} // namespace

std::optional<PreviewSize> PreviewCopySize(int pageWidthPx, int pageHeightPx, int paperWidthPt, int paperHeightPt,
                                           float printWidthPt, float printHeightPt) {
  // A non-positive page or paper side gives nothing, which also keeps the divisions below from
  // dividing by zero. Example: 1000 px over 500 pt printed at 250 pt gives w = 500.
  if (paperWidthPt <= 0 || paperHeightPt <= 0 || pageWidthPx <= 0 || pageHeightPx <= 0) return std::nullopt;
  const double w = static_cast<double>(pageWidthPx) / paperWidthPt * printWidthPt;
  const double h = static_cast<double>(pageHeightPx) / paperHeightPt * printHeightPt;
  // A printed size larger than any picture is a fault upstream; refuse it
  // instead of allocating for it.
  if (!(w >= 0 && h >= 0) || w > raster::kMaxSide || h > raster::kMaxSide) return std::nullopt;
  // The cast truncates, so 499.9 becomes 499, and a side under one pixel becomes 0, which this
  // function keeps.
  return PreviewSize{static_cast<int>(w), static_cast<int>(h)};
}

PreviewSize PreviewImageSize(int pageWidthPx, int pageHeightPx, int paperWidthPt, int paperHeightPt,
                             float printWidthPt, float printHeightPt) {
  const auto size = PreviewCopySize(pageWidthPx, pageHeightPx, paperWidthPt, paperHeightPt, printWidthPt, printHeightPt);
  // A refused size and a zero side both become 0 x 0, so callers of this size see one empty case.
  if (!size || size->Empty()) return {};
  return *size;
}

int PreviewBrightnessOffset(std::string_view brightnessLabel) {
  return ComputeBrightnessOffset(brightnessLabel) - 10;
}

float PreviewContrastFactor(std::string_view contrastLabel) {
  // The label's leading number plus 10 is what the print's factor is computed from.
  return ComputeContrastFactor(platform::LeadingNumber(contrastLabel) + 10);
}

PreviewColourRules::PreviewColourRules(const PreviewColourSettings& s, const ToneCurveTables& curves)
    : s_(s) {
  // Clamped before blackLimit_ and Apply's floorInk use it, so both read the same fuzz;
  // thresholdSum_ and whiteDensity_ read the unclamped settings, which differ only in blackFuzz.
  s_.blackFuzz = ClampBlackFuzz(s.blackFuzz);
  for (int ink = 0; ink < 3; ++ink) {
    for (int v = 0; v < 256; ++v) {
      // Only the low byte of each curve entry is kept.
      curve_[ink][v] = static_cast<std::uint8_t>(curves[static_cast<std::size_t>(ink)][static_cast<std::size_t>(v)] & 0xFF);
    }
  }
  // fz = 10 gives R = 735, so black removal needs C + M + Y above 735.
  blackLimit_ = RoundInt(765 - 3 * s_.blackFuzz);
  // t = 50 gives round(381.0) = 381.
  thresholdSum_ = RoundInt(762.0 * s.threshold / 100.0);
  whiteDensity_ = 0.98f * static_cast<float>(s.density) / 100.0f;
}

void PreviewColourRules::Apply(const PreviewPixel& cell, bool masked, std::uint8_t out[5]) const {
  std::uint8_t c = 0, m = 0, y = 0, k = 0, a = 0;
  // A cell with A of 240 or less leaves all five bytes 0: no ink, transparent.
  if (cell.a > 240) {
    a = 255;
    c = curve_[0][cell.c];
    m = curve_[1][cell.m];
    y = curve_[2][cell.y];
    // The sum of the curved inks, taken before the 98% scaling and the adjustments; the white
    // rules below read this earlier value.
    int sum = c + m + y;
    const double floorInk = 255 - s_.blackFuzz;
    // The total must exceed R and every ink must exceed 255 - fz; with fz = 10 each ink must be
    // above 245.
    if (s_.blackRemoval && sum > blackLimit_ && c > floorInk && m > floorInk && y > floorInk) {
      c = m = y = 0, a = 0, sum = 0;
    }
    if (!s_.printWhite && sum < 10) c = m = y = 0, a = 0, sum = 0;
    c = NinetyEightPercent(c), m = NinetyEightPercent(m), y = NinetyEightPercent(y);
    AdjustBrightnessOfInks(c, m, y, s_.brightnessOffset);
    AdjustContrastOfInks(c, m, y, s_.contrastFactor);
    ApplyInkGamma(c, m, y);
    // Fall-off of the white under light pixels: k = Tp - S within 0..254.
    const int kWhite = std::clamp(thresholdSum_ - sum, 0, 254);
    // f grows as the sum falls below Tp. Tp = 381 and sum = 300 give kWhite = 81, and with d = 100
    // (wd = 0.98) f = 0.98 x 81 / 254 ≈ 0.3125.
    const double f = static_cast<double>(whiteDensity_) * kWhite / 254.0;
    if (s_.displayWhite && s_.printWhite) {
      if (s_.thresholdOn) {
        // Only sums from 20 up to Tp are faded; above Tp, kWhite is 0 anyway.
        if (sum >= 20 && sum <= thresholdSum_) {
          // At full threshold and a density rounding above 98, the inks are cleared instead of
          // scaled.
          if (s_.threshold == 100 && RoundInt(s_.density) > 98) {
            c = m = y = 0;
          } else {
            c = ToByte(c - c * f), m = ToByte(m - m * f), y = ToByte(y - y * f);
          }
        }
      } else if (!s_.printCmy) {
        c = m = y = 0;
      } else {
        const double wd = whiteDensity_;
        c = ToByte(c - c * wd), m = ToByte(m - m * wd), y = ToByte(y - y * wd);
      }
    }
    if (!s_.printCmy) { // grey view
      // The weights are single precision, widened to double before the sum.
      const double lightness = static_cast<double>(0.3f) * (255 - c) + static_cast<double>(0.4f) * (255 - m) +
                               static_cast<double>(0.3f) * (255 - y);
      const int g = RoundInt(std::min(255.0, lightness));
      const int grey = 255 - g;
      int v = RoundInt(grey - grey * f);
      // A faded grey above 145 is drawn as 30.
      if (v > 145) v = 30;
      c = m = y = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
      k = static_cast<std::uint8_t>(RoundInt(f));
    }
  }
  // A masked sample overrides everything above: no ink and transparent, whatever the cell held.
  if (masked) c = 0, m = 200, y = 0, k = 0, a = 0;
  out[0] = c, out[1] = m, out[2] = y, out[3] = k, out[4] = a;
}

void FoilSample(const PreviewPixel& cell, int percent, std::uint8_t out[5]) {
  if (cell.a > 240) {
    const std::uint8_t v = ToByte(255.0 * percent / 100.0);
    out[0] = out[1] = out[2] = v, out[3] = 0, out[4] = 255;
  } else {
    std::memset(out, 0, 5);
  }
}

std::vector<std::uint8_t> RenderColourSamples(const PreviewSource& src, PreviewSize size,
                                              const PreviewColourRules& rules,
                                              const std::vector<std::uint8_t>& mask) {
  // A mask shorter than PW x PH is ignored as a whole, so it is never read past its end.
  const bool useMask = !size.Empty() && mask.size() >= static_cast<std::size_t>(size.width) * size.height;
  return SamplePreview(src, size, [&](const PreviewPixel& cell, int col, int row, std::uint8_t* out) {
    const bool masked = useMask && mask[static_cast<std::size_t>(row) * size.width + col] != 0;
    rules.Apply(cell, masked, out);
  });
}

std::vector<std::uint8_t> RenderFoilSamples(const PreviewSource& src, PreviewSize size, int percent) {
  return SamplePreview(src, size, [&](const PreviewPixel& cell, int, int, std::uint8_t* out) {
    FoilSample(cell, percent, out);
  });
}

raster::BitmapBits PreviewPictureFrom(const std::vector<std::uint8_t>& samples,
                                      const std::vector<std::uint8_t>& converted, PreviewSize size) {
  if (size.Empty()) return {};
  raster::BitmapBits bits(size.width, size.height);
  const std::size_t count = static_cast<std::size_t>(size.width) * size.height;
  // Either buffer short of the count gives an empty picture, not a partial one.
  if (bits.Empty() || converted.size() < count * 4 || samples.size() < count * 5) return {};
  std::memcpy(bits.Data(), converted.data(), count * 4);
  std::uint8_t* px = bits.Data();
  // Byte 3 of each picture pixel (X in the converted data) is replaced by byte 4, the A, of its
  // five-byte sample.
  for (std::size_t i = 0; i < count; ++i) px[i * 4 + 3] = samples[i * 5 + 4];
  return bits;
}

} // namespace image
