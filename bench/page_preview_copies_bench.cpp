// Time per page-preview redraw with very large typed copy counts: packed
// (Optimal Layout, a centred block reaching far beyond the page on every
// side) and spread (copies overlapping one another), with a plain and with a
// blending medium, at the 310-pixel and a 700-pixel preview. Prints each
// figure and the slowest (target <= 50 ms); asserts nothing. Then the blend
// on a white page, where every overlapping copy counts, and a page-sized
// photo on the white page (Print White off, as a blending medium's preset
// leaves it): mid-tones only, so no copy over a pixel settles its bytes
// early. Each figure is the median of QLM_BENCH_RUNS redraws (default 3). Arguments
// "WIDTH packed|spread plain|blending COUNT [white] [photo]" measure that one
// figure alone (a slow build can take minutes for some), on the white page
// with "white", with the photo with "photo", and print a fingerprint of the
// picture shown and the published layout, for comparing builds.
#include "bench_main_window.h"
#include "image/curves/tone_curves.h"
#include "image/grids/image_state.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "ui/application.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_window_ids.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace shell;

namespace {

// A 300-dpi picture of 300 x 300 pixels: a gradient disc on a transparent
// ground, so copies show through one another where they overlap.
void LoadDisc() {
  image::State& s = image::ImageState();
  const int n = 300;
  s.previewGrid.Allocate(n, n);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const int dx = c - n / 2, dy = r - n / 2;
      const bool inside = dx * dx + dy * dy < (n / 2) * (n / 2);
      s.previewGrid.At(c, r) = {static_cast<std::uint8_t>(c * 255 / n), static_cast<std::uint8_t>(r * 255 / n),
                                static_cast<std::uint8_t>((c ^ r) & 255), static_cast<std::uint8_t>(inside ? 255 : 0)};
    }
  }
  s.loadedWidthPx = s.imageWidthPx = n;
  s.loadedHeightPx = s.imageHeightPx = n;
  s.naturalWidthPt = s.naturalHeightPt = 72;
  s.imageLoaded = true;
  Page().printWidthPt = Page().printHeightPt = 72; // one inch: 36 or 83 preview pixels
}

// A camera photo fitted to the page: 1500 x 2000 pixels of smooth shading
// with grain, every ink between about a quarter and three quarters, opaque.
// Its screen bytes are mid-tones: no zero byte and no light pixel, so the
// blend of a pixel depends on every copy over it.
void LoadPhoto() {
  image::State& s = image::ImageState();
  const int w = 1500, h = 2000;
  s.previewGrid.Allocate(w, h);
  std::uint32_t grain = 12345;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      grain = grain * 1664525u + 1013904223u;
      const int noise = static_cast<int>(grain >> 27) - 16; // -16 .. 15
      const auto ink = [&](int base, int span) {
        return static_cast<std::uint8_t>(std::clamp(base + span + noise, 64, 191));
      };
      s.previewGrid.At(c, r) = {ink(70, c * 90 / w), ink(80, r * 80 / h), ink(100, ((c + r) % 400) / 5), 255};
    }
  }
  s.loadedWidthPx = s.imageWidthPx = w;
  s.loadedHeightPx = s.imageHeightPx = h;
  s.naturalWidthPt = 540, s.naturalHeightPt = 720;
  s.imageLoaded = true;
  Page().printWidthPt = 540, Page().printHeightPt = 720; // 7.5 x 10 inches: the printable area of A4
}

int Runs() {
  const char* text = std::getenv("QLM_BENCH_RUNS");
  const int runs = text ? std::atoi(text) : 3;
  return std::max(runs, 1);
}

// The median redraw: on a shared machine the mean carries other work.
double MillisecondsPerRedraw(ui::Dialog d, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    DrawPagePreview(d);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double Measure(ui::Dialog d, int previewWidth, bool packed, int media, const char* count, int runs) {
  ui::setChecked(d, OptimalLayoutCheck, packed);
  ui::setUserSlot(d, MediaTypeCombo, MediaTextNumberSlot, media);
  ui::setText(d, XCopyEdit, count);
  ui::setText(d, YCopyEdit, count);
  const double ms = MillisecondsPerRedraw(d, runs);
  std::printf("  %3d px  %-6s  %-8s  %9s x %-9s  %10.3f ms\n", previewWidth, packed ? "packed" : "spread",
              media == 114 ? "blending" : "plain", count, count, ms);
  std::fflush(stdout);
  return ms;
}

// FNV-1a over the shown picture and the four published layout slots.
unsigned long long Fingerprint(ui::Dialog d) {
  unsigned long long h = 14695981039346656037ull;
  const auto add = [&](std::uint8_t b) { h = (h ^ b) * 1099511628211ull; };
  const raster::BitmapBits shown = ui::picture(d, PreviewGraphic);
  for (std::uint8_t b : shown.ToBytes()) add(b);
  for (int slot : {TileGapXPtSlot, TileGapYPtSlot, ImageOffsetXPtSlot, ImageOffsetYPtSlot}) {
    const long long v = ui::windowSlot(d, slot);
    for (int i = 0; i < 8; ++i) add(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  return h;
}

} // namespace

int main(int argc, char** argv) {
  const auto temp = std::filesystem::temp_directory_path() / "qlm-page-preview-copies-bench";
  benchsupport::InstallBuiltProfiles(temp);
  benchsupport::StartInTemporaryFolder(temp);
  // The curves start-up sets: with none every ink reads 0 and the copies
  // show nothing.
  image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteLastCurvesText);
  LoadDisc();

  const int runs = Runs();
  if (argc >= 5 && argc <= 7) {
    const int width = std::atoi(argv[1]);
    ui::Dialog d = benchsupport::BuildMainWindow(width, width * 1414 / 1000 + 8);
    for (int i = 5; i < argc; ++i) {
      if (std::string(argv[i]) == "white") ui::setChecked(d, PrintWhiteCheck, false);
      if (std::string(argv[i]) == "photo") LoadPhoto();
    }
    RebuildPreviewBackground(d);
    DrawPagePreview(d);
    Measure(d, width, std::string(argv[2]) == "packed", std::string(argv[3]) == "blending" ? 114 : 0, argv[4], runs);
    std::printf("  picture and layout fingerprint %016llx\n", Fingerprint(d));
    if (const char* dump = std::getenv("QLM_BENCH_PICTURE")) {
      const auto bytes = ui::picture(d, PreviewGraphic).ToBytes();
      std::FILE* f = std::fopen(dump, "wb");
      if (f) std::fwrite(bytes.data(), 1, bytes.size(), f), std::fclose(f);
    }
    ui::closeDialog(d);
    return 0;
  }
  std::printf("DrawPagePreview with large copy counts, one-inch copies on A4, %d redraws per figure:\n", runs);
  double slowest = 0;
  for (int width : {310, 700}) {
    ui::Dialog d = benchsupport::BuildMainWindow(width, width * 1414 / 1000 + 8);
    RebuildPreviewBackground(d);
    DrawPagePreview(d); // warm up: the screen transform is made here
    for (const char* count : {"1000", "100000"}) {
      for (bool packed : {true, false}) {
        for (int media : {0, 114}) slowest = std::max(slowest, Measure(d, width, packed, media, count, runs));
      }
    }
    ui::closeDialog(d);
  }
  std::printf("slowest redraw: %.3f ms (target <= 50)\n", slowest);

  // Print White off: a white page, and the blending medium mixes every
  // overlapping copy into it.
  std::printf("blend on a white page (Print White off):\n");
  for (int width : {310, 700}) {
    ui::Dialog d = benchsupport::BuildMainWindow(width, width * 1414 / 1000 + 8);
    ui::setChecked(d, PrintWhiteCheck, false);
    RebuildPreviewBackground(d);
    DrawPagePreview(d);
    for (const char* count : {"1000", "100000"}) {
      for (bool packed : {true, false}) Measure(d, width, packed, 114, count, runs);
    }
    ui::closeDialog(d);
  }

  // A page-sized photo on the white page.
  LoadPhoto();
  std::printf("page-sized photo on a white page (Print White off):\n");
  double slowestPhoto = 0;
  for (int width : {310, 700}) {
    ui::Dialog d = benchsupport::BuildMainWindow(width, width * 1414 / 1000 + 8);
    ui::setChecked(d, PrintWhiteCheck, false);
    RebuildPreviewBackground(d);
    DrawPagePreview(d);
    for (const char* count : {"300", "1000", "100000"}) {
      for (bool packed : {false, true}) {
        for (int media : {0, 114}) slowestPhoto = std::max(slowestPhoto, Measure(d, width, packed, media, count, runs));
      }
    }
    ui::closeDialog(d);
  }
  std::printf("slowest photo redraw: %.3f ms (target <= 50)\n", slowestPhoto);

  std::error_code ec;
  std::filesystem::remove_all(temp, ec);
  return 0;
}
