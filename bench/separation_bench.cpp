// Measures BuildPrintPlanes (colour, white last, Threshold on) on an A4 page
// at 600 dpi against one Little CMS RGBA -> CMYK transform of the same pixel
// count, and the peak memory of the separation. Prints figures only.
//
//   bench_separation_bench [width height] [cmyk-profile.icc]
#include <lcms2.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "image/separation/separation.h"

namespace {

// Scans /proc/self/status for the VmHWM line, the peak resident size, and parses the number after
// the six-character prefix; -1 when no such line is read.
long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Same scan for VmRSS, the resident size at the moment of the call.
long CurrentResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// A photo-like picture: smooth colour fields with grain, a transparent
// border region and a soft alpha edge.
std::uint8_t Channel(int x, int y, int w, int h, double phase, std::uint32_t grain) {
  // fx and fy run from 0 towards 1; the wave term stays within +-110 and grain % 17 - 8 within
  // -8..8, so v lies in 9.5..245.5 before the clamp.
  const double fx = static_cast<double>(x) / w, fy = static_cast<double>(y) / h;
  const double v = 127.5 + 110.0 * std::sin(6.0 * fx + phase) * std::cos(4.0 * fy - phase) +
                   static_cast<double>(grain % 17) - 8.0;
  return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
}

std::uint8_t Alpha(int x, int y, int w, int h) {
  // dx and dy are offsets from the centre scaled to -1..1, so r is 0 at the centre and about 1.41
  // in the corners.
  const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
  const double r = std::sqrt(dx * dx + dy * dy); // corners transparent
  // Alpha is 255 while r <= 1 (0.25 x 1020 = 255) and falls to 0 at r = 1.25; r = 1.125 gives
  // 127.5, stored as 127.
  return static_cast<std::uint8_t>(std::clamp((1.25 - r) * 1020.0, 0.0, 255.0));
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

} // namespace

int main(int argc, char** argv) {
  int width = 4960, height = 7016;
  // Both size arguments must be given to replace the default size.
  if (argc >= 3) {
    width = std::atoi(argv[1]);
    height = std::atoi(argv[2]);
  }
  const std::string profilePath =
      argc >= 4 ? argv[3] : "/usr/share/color/icc/ghostscript/default_cmyk.icc";
  const std::size_t pixels = static_cast<std::size_t>(width) * height;

  image::PixelGrid grid;
  grid.Allocate(width, height);
  std::minstd_rand random(12345);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // One draw gives the grain of all three channels, shifted by 0, 5 and 10 bits.
      const std::uint32_t g = random();
      grid.At(x, y) = {Channel(x, y, width, height, 0.0, g), Channel(x, y, width, height, 1.3, g >> 5),
                       Channel(x, y, width, height, 2.1, g >> 10), 0, Alpha(x, y, width, height)};
    }
  }
  // Resident size with the grid in memory, before the curves or the raster exist.
  const long baseKiB = CurrentResidentKiB();

  const image::ToneCurveTables tables =
      image::BuildCurveTables(image::ParseCurvesHex(image::kWhiteLastCurvesText));
  image::SeparationSettings settings;
  settings.whiteDensity = 100;
  settings.whiteThreshold = 50;
  settings.thresholdOn = true;
  settings.printWhite = true;
  settings.printCmy = true;
  const image::SeparationSource source{&grid, width, height, &tables, nullptr};

  image::PrintRaster raster;
  int lastProgress = 0;
  // Keeps only the last value the build reports, printed with the figures.
  const auto progress = [&](int p) { lastProgress = p; };
  double first = 0, best = 1e30;
  // Three builds into one raster; first keeps the first time, best the shortest of all three.
  for (int run = 0; run < 3; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    image::BuildPrintPlanes(settings, source, raster, progress);
    const double s = Seconds(t0, std::chrono::steady_clock::now());
    if (run == 0) first = s;
    best = std::min(best, s);
  }
  // Rotate reads the grid column by column.
  image::SeparationSettings rotated = settings;
  rotated.rotate = true;
  // Width and height are swapped in the source, matching the rotated read over the same grid.
  const image::SeparationSource transposed{&grid, height, width, &tables, nullptr};
  const auto r0 = std::chrono::steady_clock::now();
  image::BuildPrintPlanes(rotated, transposed, raster, progress);
  const double rotatedSeconds = Seconds(r0, std::chrono::steady_clock::now());
  // Read after all four builds, so it covers the largest of them.
  const long peakKiB = PeakResidentKiB();
  const double gridBytes = static_cast<double>(grid.cells.size() * sizeof(image::InkPixel));
  const double rasterBytes = static_cast<double>(raster.size());
  std::size_t opaque = 0;
  // Counts pixels whose alpha is 255, among them the whole disc of r <= 1.
  for (const image::InkPixel& cell : grid.cells) opaque += cell.a == 255;

  std::printf("image %d x %d = %zu pixels, %.1f%% opaque, progress ended at %d\n", width, height,
              pixels, 100.0 * opaque / pixels, lastProgress);
  std::printf("separation: first run %.3f s (%.2f ns/pixel), best of 3 %.3f s (%.2f ns/pixel)\n",
              first, 1e9 * first / pixels, best, 1e9 * best / pixels);
  std::printf("separation with Rotate (grid read by columns): %.3f s (%.2f ns/pixel)\n",
              rotatedSeconds, 1e9 * rotatedSeconds / pixels);
  std::printf("memory: grid %.1f MiB + raster %.1f MiB = %.1f MiB; peak resident %.1f MiB "
              "(%.1f MiB before the build); peak / (grid + raster) = %.3f\n",
              gridBytes / 1048576.0, rasterBytes / 1048576.0, (gridBytes + rasterBytes) / 1048576.0,
              peakKiB / 1024.0, baseKiB / 1024.0, peakKiB * 1024.0 / (gridBytes + rasterBytes));

  // Free the separation's memory before the comparison transform, then time
  // what the first run pays for a fresh zero-filled raster on its own (page
  // faults; the later runs reuse the raster's memory).
  const std::size_t rasterSize = raster.size();
  // Swapping with an empty temporary hands the storage to it, so the memory goes when the
  // temporary is destroyed.
  image::PrintRaster().swap(raster);
  {
    const auto t0 = std::chrono::steady_clock::now();
    // Made and timed inside the block, and freed at its end before the buffers below are made.
    image::PrintRaster fresh(rasterSize);
    const double s = Seconds(t0, std::chrono::steady_clock::now());
    std::printf("a fresh zero-filled raster alone: %.3f s (%.2f ns/pixel)\n", s, 1e9 * s / pixels);
  }
  std::vector<std::uint8_t> rgba(pixels * 4), cmyk(pixels * 4);
  // Inks turn back into RGB as 255 minus each ink, alpha copied, before the grid is freed.
  for (std::size_t i = 0; i < pixels; ++i) {
    const image::InkPixel& cell = grid.cells[i];
    rgba[4 * i] = 255 - cell.c;
    rgba[4 * i + 1] = 255 - cell.m;
    rgba[4 * i + 2] = 255 - cell.y;
    rgba[4 * i + 3] = cell.a;
  }
  image::PixelGrid().cells.swap(grid.cells);

  cmsHPROFILE in = cmsCreate_sRGBProfile();
  cmsHPROFILE out = cmsOpenProfileFromFile(profilePath.c_str(), "r");
  if (out == nullptr) {
    std::printf("Little CMS: cannot open the CMYK profile %s; no comparison\n", profilePath.c_str());
    cmsCloseProfile(in);
    return 1;
  }
  // The profiles can be closed once the transform exists; a missing profile or transform ends the
  // run with status 1.
  cmsHTRANSFORM transform = cmsCreateTransform(in, TYPE_RGBA_8, out, TYPE_CMYK_8, INTENT_PERCEPTUAL, 0);
  cmsCloseProfile(in);
  cmsCloseProfile(out);
  if (transform == nullptr) {
    std::printf("Little CMS: no transform; no comparison\n");
    return 1;
  }
  const auto t0 = std::chrono::steady_clock::now();
  // One call converts every pixel, so its time per pixel is set against the separation's.
  cmsDoTransform(transform, rgba.data(), cmyk.data(), static_cast<cmsUInt32Number>(pixels));
  const double lcms = Seconds(t0, std::chrono::steady_clock::now());
  cmsDeleteTransform(transform);
  std::printf("Little CMS RGBA -> CMYK (%s): %.3f s (%.2f ns/pixel)\n", profilePath.c_str(), lcms,
              1e9 * lcms / pixels);
  // Below 1 means the separation is faster, e.g. 0.4 s against 1.0 s gives 0.400.
  std::printf("ratio separation / transform: first run %.3f, best %.3f (target <= 0.5)\n",
              first / lcms, best / lcms);
  return 0;
}
