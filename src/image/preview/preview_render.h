// The preview of the loaded image at page-preview scale, on plain values:
// nearest-cell sampling of the preview grid, the display variant of the
// print's colour rules, and the screen picture built from the converted
// pixels. The window glue (preview_render_window.h) reads the controls.
#pragma once

#include "image/grids/image_state.h"
#include "image/curves/tone_curves.h"
#include "platform/number_forms.h"
#include "platform/parallel_rows.h"
#include "raster/bitmap_bits.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace image {

// PW = trunc(Wp / paper width x print width), PH likewise; 0 when the paper
// has no size or the image is smaller than a preview pixel.
struct PreviewSize {
  int width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};
PreviewSize PreviewImageSize(int pageWidthPx, int pageHeightPx, int paperWidthPt, int paperHeightPt,
                             float printWidthPt, float printHeightPt);
// The same sizes for laying out the copies, where a side under one preview
// pixel is 0 (such a picture is laid out but not drawn). Nothing when the
// paper has no size or the printed size is beyond any picture.
std::optional<PreviewSize> PreviewCopySize(int pageWidthPx, int pageHeightPx, int paperWidthPt, int paperHeightPt,
                                           float printWidthPt, float printHeightPt);

// The grid and its printed size in pixels (swapped by Rotate while the grid
// keeps the loaded orientation).
struct PreviewSource {
  const PreviewGrid* grid = nullptr;
  int imageWidthPx = 0, imageHeightPx = 0;
  bool rotate = false;
};

// Visits the sampling grid: rows y = 1, 1 + sy, ... up to the image height,
// columns likewise, each sample the cell at the rounded (halves to even)
// coordinates, transposed when rotated. `sample(cell, column, row, out5)`
// writes the five bytes C, M, Y, K, A of sample (column, row), 0-based, and
// may be called from several threads at once. Returns PW x PH five-byte
// pixels, rows and columns that the grid does not reach left zero.
template <class SampleFn>
std::vector<std::uint8_t> SamplePreview(const PreviewSource& src, PreviewSize size, SampleFn&& sample);

// The settings of the colour preview, read once per redraw.
struct PreviewColourSettings {
  bool blackRemoval = false;
  double blackFuzz = 0;      // fz ([Active] "BLACK Removal Fuzzy")
  int threshold = 0;         // t, the Add White Threshold label, rounded
  double density = 0;        // d, the White only Density label
  bool thresholdOn = false;
  bool printCmy = true;
  bool displayWhite = false;
  bool printWhite = true;
  int brightnessOffset = 0;  // Bp: the print's offset less 10
  float contrastFactor = 1;  // Fp: the print's factor of (c + 10)
};

// Labels as the window shows them ("0%", "-20%").
int PreviewBrightnessOffset(std::string_view brightnessLabel);
float PreviewContrastFactor(std::string_view contrastLabel);

// The display colour of one cell (C, M, Y, A of the preview grid), or of a
// masked sample when `masked`. Writes C, M, Y, K, A.
class PreviewColourRules {
public:
  PreviewColourRules(const PreviewColourSettings& s, const ToneCurveTables& curves);
  void Apply(const PreviewPixel& cell, bool masked, std::uint8_t out[5]) const;

private:
  PreviewColourSettings s_;
  std::uint8_t curve_[3][256];
  int blackLimit_;  // R
  int thresholdSum_; // Tp = round(7.62 t)
  float whiteDensity_; // wd = 0.98 d / 100, single precision
};

// The foil preview: opaque cells C = M = Y = round(255 x percent / 100).
void FoilSample(const PreviewPixel& cell, int percent, std::uint8_t out[5]);

// The five-byte pixels of the whole preview, for the colour or foil rules.
// `mask` holds one byte per sample (PW x PH, non-zero = no toner) or is empty.
std::vector<std::uint8_t> RenderColourSamples(const PreviewSource& src, PreviewSize size,
                                              const PreviewColourRules& rules,
                                              const std::vector<std::uint8_t>& mask);
std::vector<std::uint8_t> RenderFoilSamples(const PreviewSource& src, PreviewSize size, int percent);

// The picture from the samples after the screen conversion: `converted`
// holds PW x PH four-byte B, G, R, X pixels (or, when the conversion failed,
// the unconverted five-byte data, read as four-byte pixels). The A byte of
// every sample becomes the picture's A.
raster::BitmapBits PreviewPictureFrom(const std::vector<std::uint8_t>& samples,
                                      const std::vector<std::uint8_t>& converted, PreviewSize size);

// ---- template ------------------------------------------------------------

template <class SampleFn>
std::vector<std::uint8_t> SamplePreview(const PreviewSource& src, PreviewSize size, SampleFn&& sample) {
  const std::size_t count = size.Empty() ? 0 : static_cast<std::size_t>(size.width) * size.height;
  std::vector<std::uint8_t> data(count * 5, 0);
  if (count == 0 || !src.grid || src.imageWidthPx <= 0 || src.imageHeightPx <= 0) return data;
  const long double sx = static_cast<long double>(src.imageWidthPx) / size.width;
  const long double sy = static_cast<long double>(src.imageHeightPx) / size.height;
  const auto cellIndex = [](long double v) { return static_cast<int>(platform::RoundHalfEvenExtended(v)); };
  // The coordinates, accumulated by addition as always. Every row takes the
  // same columns, so the samples a row does not reach stay zero in all rows
  // and the rows can be sampled apart, at once.
  std::vector<int> xs, ys;
  for (long double x = 1; x <= src.imageWidthPx && xs.size() < static_cast<std::size_t>(size.width); x += sx)
    xs.push_back(cellIndex(x));
  for (long double y = 1; y <= src.imageHeightPx && ys.size() < static_cast<std::size_t>(size.height); y += sy)
    ys.push_back(cellIndex(y));
  // Each sample is a cell far from the last in a picture-sized grid, so the
  // work waits on memory; several threads wait at once.
  const auto rows = [&](std::size_t first, std::size_t last) {
    static const PreviewPixel kEmpty{};
    for (std::size_t r = first; r < last; ++r) {
      const int ry = ys[r];
      std::uint8_t* out = data.data() + r * static_cast<std::size_t>(size.width) * 5;
      for (std::size_t col = 0; col < xs.size(); ++col, out += 5) {
        const int rx = xs[col];
        // Rotated: the printed column is the grid row.
        const int gc = (src.rotate ? ry : rx) - 1, gr = (src.rotate ? rx : ry) - 1;
        const bool inside = gc >= 0 && gr >= 0 && gc < src.grid->columns && gr < src.grid->rows;
        sample(inside ? src.grid->At(gc, gr) : kEmpty, static_cast<int>(col), static_cast<int>(r), out);
      }
    }
  };
  platform::ParallelRows(ys.size(), platform::ThreadsForPixels(count), rows);
  return data;
}

} // namespace image
