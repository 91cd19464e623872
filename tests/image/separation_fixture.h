// Small grids for the separation tests: identity curves so that the inks a
// test names are the inks the rules see.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/separation/separation.h"

namespace image::testing {

inline ToneCurveTables IdentityTables() {
  ToneCurveTables tables{};
  for (auto& row : tables) {
    for (int v = 0; v < 256; ++v) row[static_cast<std::size_t>(v)] = v;
  }
  return tables;
}

// The grid value whose round(0.98 v) is `ink` (ink 0..250).
inline std::uint8_t GridValueFor(int ink) {
  for (int v = 0; v < 256; ++v) {
    const int scaled = 98 * v, q = scaled / 100, r = scaled % 100;
    const int rounded = (r > 50 || (r == 50 && (q & 1))) ? q + 1 : q;
    if (rounded == ink) return static_cast<std::uint8_t>(v);
  }
  return 255;
}

// Settings under which the inks pass unchanged after the 0.98 step:
// contrast 0 (F = 1) and brightness 10 (B = 0).
inline SeparationSettings NeutralSettings() {
  SeparationSettings s;
  s.brightness = 10;
  s.contrast = 0;
  s.printCmy = true;
  s.printWhite = true;
  s.whiteDensity = 100;
  return s;
}

struct Bytes {
  int c, m, y, w, z;
  bool operator==(const Bytes&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Bytes& b) {
  return os << "(" << b.c << ", " << b.m << ", " << b.y << ", W " << b.w << ", Z " << b.z << ")";
}

// Runs a build of a 1 x 1 image and returns its bytes by role. `grid`
// receives the cell after the build (the written-back opacity).
inline Bytes SeparateOne(InkPixel pixel, const SeparationSettings& settings,
                         const PatternMask& mask = {}, InkPixel* after = nullptr) {
  PixelGrid grid;
  grid.Allocate(1, 1);
  grid.At(0, 0) = pixel;
  const ToneCurveTables tables = IdentityTables();
  SeparationSource source{&grid, 1, 1, &tables, &mask};
  PrintRaster raster;
  if (!BuildPrintPlanes(settings, source, raster)) return {-1, -1, -1, -1, -1};
  if (after != nullptr) *after = grid.At(0, 0);
  if (settings.tonerOrder == TonerOrder::WhiteFirst) {
    return {raster[3], raster[1], raster[2], raster[0], raster[4]};
  }
  return {raster[0], raster[1], raster[2], raster[3], raster[4]};
}

inline InkPixel Inks(int c, int m, int y, int a = 255) {
  return {GridValueFor(c), GridValueFor(m), GridValueFor(y), 0, static_cast<std::uint8_t>(a)};
}

} // namespace image::testing
