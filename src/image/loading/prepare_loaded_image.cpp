#include "image/loading/prepare_loaded_image.h"

#include "image/grids/image_grids.h"
#include "image/loading/size_field_text.h"
#include "platform/number_forms.h"
#include "platform/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace image {

namespace {

float Whole(float v) { return static_cast<float>(std::nearbyint(v)); } // halves to even

bool Usable(float v) { return std::isfinite(v) && v > 0; }

} // namespace

bool HasTransparency(const std::uint8_t* rgba, std::size_t pixels) {
  // Only whether there is one counts, not which is first, so the picture is
  // searched in pieces at once; a piece stops when any piece has found one.
  std::atomic<bool> found{false};
  platform::ParallelRows(pixels, platform::ThreadsForPixels(pixels), [&](std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last && !found.load(std::memory_order_relaxed); i += 4096) {
      const std::size_t end = std::min(last, i + 4096);
      for (std::size_t j = i; j < end; ++j) {
        if (rgba[4 * j + 3] < 50) {
          found = true;
          return;
        }
      }
    }
  });
  return found;
}

BackgroundKey MakeBackgroundKey(const std::uint8_t* first, int formatKind, int tolerance) {
  BackgroundKey k;
  k.exact = formatKind == 1;
  k.tolerance = tolerance;
  for (int ch = 0; ch < 3; ++ch) {
    const int key = first[ch];
    k.key[ch] = first[ch];
    int c = key;
    if (key < tolerance) c = tolerance;
    if (key + tolerance > 255) c = 256 - tolerance; // the later test wins
    k.centre[ch] = c;
  }
  return k;
}

bool IsBackground(const BackgroundKey& k, const std::uint8_t* rgb) {
  if (rgb[0] == k.key[0] && rgb[1] == k.key[1] && rgb[2] == k.key[2]) return true;
  if (k.exact) return false;
  const int m = k.tolerance;
  return std::abs(rgb[0] - k.centre[0]) < m && std::abs(rgb[1] - k.centre[1]) < m &&
         std::abs(rgb[2] - k.centre[2]) < m;
}

void ApplyOpacity(std::uint8_t* rgba, std::size_t pixels, bool removeBackground,
                  const BackgroundKey& key, const std::function<void(int)>& progress) {
  if (!removeBackground) {
    for (std::size_t i = 0; i < pixels; ++i) rgba[4 * i + 3] = 255;
    return;
  }
  const double d = std::nearbyint(double(pixels) * 5.0 / 100.0);
  platform::PercentSteps shown(progress); // the bar moves only when its value does
  std::size_t counter = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    std::uint8_t* p = rgba + 4 * i;
    if (IsBackground(key, p)) p[3] = 0;
    if (++counter > 5000) {
      counter = 0;
      if (d > 0) shown(static_cast<int>(std::nearbyint((4.0 * double(i) + 1.0) / d)));
    }
  }
}

FitDecision FitNaturalSize(float nw, float nh, float pw, float ph) {
  FitDecision f;
  const float pwr = Whole(pw), phr = Whole(ph);
  const float r = nh / nw;
  const auto scale = [&f](float k) {
    f.scaled = true;
    f.k = k;
  };
  if (nw <= pwr) {
    if (!(nh < phr)) scale(phr / nh);
  } else if (nh <= pwr && nw <= phr) {
    f.rotate = true;
  } else if (nh <= phr) {
    if (r >= 1.41f) {
      scale(pwr / nw);
    } else {
      f.rotate = true;
      scale(phr / nw);
    }
  } else if (r >= 1.41f) {
    scale(std::min(pw / nw, ph / nh));
  } else {
    f.rotate = true;
    scale(phr / nw);
  }
  return f;
}

namespace {

// The picture's rows converted as the grid fill asks for them: each range
// with its own converter and row buffer. `opaque` rows get every A := 255
// first (a picture without transparency whose background stays).
InkRowsFn ConvertRowsAsFilled(State& s, const ColourTransform& transform, int width, bool opaque) {
  return [&s, &transform, width, opaque](std::size_t first, std::size_t last, const InkRowSink& take) {
    const std::size_t columns = static_cast<std::size_t>(width);
    InkConverter converter(transform, (last - first) * columns);
    std::vector<std::uint8_t> row(columns * 5);
    for (std::size_t r = first; r < last; ++r) {
      std::uint8_t* rgba = s.imagePixels.data() + r * columns * 4;
      if (opaque) {
        for (std::size_t i = 0; i < columns; ++i) rgba[4 * i + 3] = 255;
      }
      converter.ToInk(rgba, row.data(), columns);
      take(r, row.data());
    }
  };
}

} // namespace

PrepareOutputs PrepareLoadedImage(State& s, shell::PageGeometry& page, const ImageFacts& facts,
                                  const PrepareInputs& in, const ColourTransform& transform,
                                  PixelsAfterPrepare after) {
  PrepareOutputs out;
  const auto progress = [&in](int v) { if (in.progress) in.progress(v); };
  const auto status = [&in](int t) { if (in.status) in.status(t); };
  const int w = facts.width, h = facts.height;
  const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  progress(2);

  // Straight into the grids when the converted picture is not kept.
  const bool direct = after == PixelsAfterPrepare::GivenBack && transform;
  std::uint8_t* rgba = s.imagePixels.data();
  s.imageOpaque = !HasTransparency(rgba, n);
  s.imageFormatKind = facts.formatKind;
  if (s.imageOpaque) {
    const BackgroundKey key = MakeBackgroundKey(rgba, facts.formatKind, in.jpegArtifact);
    status(kTextBackgroundRemoval);
    // Without removal every A becomes 255; the direct conversion does that
    // row by row as it goes.
    if (in.backgroundRemovalRequested || !direct)
      ApplyOpacity(rgba, n, in.backgroundRemovalRequested, key, in.progress);
  }

  status(kTextConversionProgress);
  // A resolution that is no usable number would make the size meaningless.
  float xres = Usable(facts.xResolution) ? facts.xResolution : 300.0f;
  float yres = Usable(facts.yResolution) ? facts.yResolution : 300.0f;
  const float xresReceived = xres;
  float wi = static_cast<float>(w) / xres;
  float hi = static_cast<float>(h) / yres;
  s.loadedWidthPx = s.imageWidthPx = w;
  s.loadedHeightPx = s.imageHeightPx = h;
  page.zoomFactor = 1;

  float nw = 72 * wi, nh = 72 * hi;
  const FitDecision fit = FitNaturalSize(nw, nh, in.printableWidthPt, in.printableHeightPt);
  out.rotateChecked = fit.rotate;
  if (fit.scaled) {
    wi *= fit.k;
    hi *= fit.k;
    xres /= fit.k;
    yres /= fit.k;
    nw = 72 * wi;
    nh = 72 * hi;
  }
  s.naturalWidthPt = nw;
  s.naturalHeightPt = nh;
  progress(2);

  SizeGridsForFill(s, w, h);
  if (!direct) {
    if (s.imagePixels.size() < n * 5) s.imagePixels.resize(n * 5, 0); // room to convert in place
    ConvertPixelsToCmyk(transform, s.imagePixels, w, h, in.progress);
  }

  GridFillInputs fill;
  fill.mirror = in.mirror;
  fill.flip = in.flip;
  fill.rotate = fit.rotate;
  fill.printableWidthPt = in.printableWidthPt;
  fill.printableHeightPt = in.printableHeightPt;
  fill.fitImageToPage = in.fitImageToPage;
  fill.progress = in.progress;
  InkRowsFn inkRows;
  if (direct) inkRows = ConvertRowsAsFilled(s, transform, w, s.imageOpaque && !in.backgroundRemovalRequested);
  out.fitNeeded = FillImageGrids(s, page, fill, inkRows).fitNeeded;
  if (direct) {
    // The buffer still holds R, G, B, A, which no later fill may take for
    // converted pixels.
    ReleaseImagePixels(s);
    if (!s.gridsHoldPicture) s.imagePixels.clear();
  }

  out.xSizeText = SizeFieldText(page.printWidthPt, in.unit);
  out.ySizeText = SizeFieldText(page.printHeightPt, in.unit);
  status(-1);
  const float zoom = xresReceived / xres;
  out.zoomText = platform::MaskNumber(zoom * 100.0f, "#.#%");
  page.zoomFactor = zoom;
  return out;
}

} // namespace image
