#include "image/separation/separation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

#include "image/separation/ink_adjust.h"
#include "image/separation/white_rules.h"
#include "platform/parallel_rows.h"
#include "platform/program_folders.h"

namespace image {
namespace {

// Offsets of the four toner planes within a raster row, in plane widths.
struct PlaneOrder {
  std::size_t c, m, y, w;
};

PlaneOrder PlaneOrderFor(TonerOrder order) {
  // White first: the white and the cyan units of the printer trade places.
  if (order == TonerOrder::WhiteFirst) return {3, 1, 2, 0};
  return {0, 1, 2, 3};
}

// round(0.98 v) with an exact half going to the even neighbour: 24.5 -> 24,
// 122.5 -> 122, 220.5 -> 220. Integer arithmetic keeps the exact product.
int ScaleToNinetyEightPercent(int v) {
  const int scaled = 98 * v;
  const int quotient = scaled / 100, remainder = scaled % 100;
  if (remainder > 50 || (remainder == 50 && (quotient & 1))) return quotient + 1;
  return quotient;
}

// Byte maps of one colour build, so that the pixel loop only looks up.
struct InkMaps {
  std::uint8_t curve[3][256];    // tone curve, then 0.98
  std::uint8_t contrast[256];    // on an ink, through its lightness
  std::uint8_t brightness[256];
};

void BuildInkMaps(const ToneCurveTables& tables, const SeparationConstants& k, InkMaps& maps) {
  for (int ink = 0; ink < 3; ++ink) {
    for (int v = 0; v < 256; ++v) {
      const int curved = tables[static_cast<std::size_t>(ink)][static_cast<std::size_t>(v)] & 0xFF;
      maps.curve[ink][v] = static_cast<std::uint8_t>(ScaleToNinetyEightPercent(curved));
    }
  }
  for (int v = 0; v < 256; ++v) {
    maps.contrast[v] = static_cast<std::uint8_t>(255 - ContrastOfLightness(255 - v, k.contrastFactor));
    maps.brightness[v] = static_cast<std::uint8_t>(255 - BrightnessOfLightness(255 - v, k.brightnessOffset));
  }
}

// Where one printed row comes from and goes to.
struct RowJob {
  InkPixel* source;            // first cell of the printed row
  std::ptrdiff_t step;         // cells between neighbouring printed pixels
  std::uint8_t* c;
  std::uint8_t* m;
  std::uint8_t* y;
  std::uint8_t* w;
  const std::uint8_t* mask;    // null outside pattern builds
  int maskCount;               // mask bytes available for this row
  int width;
};

// The opacity rule, written back into the grid: A above 180 is opaque.
inline bool MakeOpaqueOrClear(InkPixel& cell) {
  const bool opaque = cell.a > 180;
  cell.a = opaque ? 255 : 0;
  return opaque;
}

inline bool MaskedOut(const RowJob& row, int j) {
  return row.mask != nullptr && j < row.maskCount && row.mask[j] != 0;
}

void SeparateColourRow(const RowJob& row, const InkMaps& maps, const SeparationConstants& k,
                       bool printCmy, bool printWhite) {
  InkPixel* cell = row.source;
  for (int j = 0; j < row.width; ++j, cell += row.step) {
    if (!MakeOpaqueOrClear(*cell)) continue;
    // The mask zeroes every toner after all other rules, so a masked pixel
    // needs no rules at all.
    if (MaskedOut(row, j)) continue;
    int c = maps.curve[0][cell->c], m = maps.curve[1][cell->m], y = maps.curve[2][cell->y];
    // An ink-free pixel stays white through contrast and brightness.
    if ((c | m | y) != 0) {
      c = maps.contrast[c], m = maps.contrast[m], y = maps.contrast[y];
    }
    if ((c | m | y) != 0) {
      c = maps.brightness[c], m = maps.brightness[m], y = maps.brightness[y];
    }
    int white = WhiteForInks(k, c + m + y, std::max({c, m, y}));
    if (!ApplyBlackRule(k, c, m, y, white)) continue;
    if (printCmy) {
      row.c[j] = static_cast<std::uint8_t>(c);
      row.m[j] = static_cast<std::uint8_t>(m);
      row.y[j] = static_cast<std::uint8_t>(y);
    }
    if (printWhite) row.w[j] = static_cast<std::uint8_t>(white);
  }
}

void SeparateFoilRow(const RowJob& row, std::uint8_t foil) {
  InkPixel* cell = row.source;
  for (int j = 0; j < row.width; ++j, cell += row.step) {
    if (!MakeOpaqueOrClear(*cell) || MaskedOut(row, j)) continue;
    row.c[j] = row.m[j] = row.y[j] = foil;
  }
}

bool SourceFitsGrid(const SeparationSource& source, bool rotate) {
  if (source.grid == nullptr || source.widthPx < 0 || source.heightPx < 0) return false;
  const PixelGrid& grid = *source.grid;
  if (grid.columns < 0 || grid.rows < 0 ||
      grid.cells.size() < static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows)) {
    return false;
  }
  const int gridColumnsNeeded = rotate ? source.heightPx : source.widthPx;
  const int gridRowsNeeded = rotate ? source.widthPx : source.heightPx;
  return gridColumnsNeeded <= grid.columns && gridRowsNeeded <= grid.rows;
}

// The raster is allocated once, at full size and zero-filled: transparent
// and masked pixels and the fifth plane need no writes.
bool AllocateRaster(std::size_t bytes, PrintRaster& raster) {
  try {
    if (raster.capacity() < bytes) PrintRaster().swap(raster); // drop the old one first
    raster.assign(bytes, 0);
    return true;
  } catch (const std::bad_alloc&) {
    PrintRaster().swap(raster);
    return false;
  }
}

enum class Kind { Colour, Foil };

bool RunBuild(Kind kind, TonerOrder order, bool pattern, const SeparationSettings& settings,
              const SeparationSource& source, PrintRaster& raster, const SeparationProgress& progress) {
  if (progress) progress(1);
  if (!SourceFitsGrid(source, settings.rotate) || (kind == Kind::Colour && source.tables == nullptr)) {
    raster.clear();
    return false;
  }
  const int width = source.widthPx, height = source.heightPx;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kRasterPlanes;
  if (!AllocateRaster(rowBytes * static_cast<std::size_t>(height), raster)) return false;

  const SeparationConstants constants = DeriveSeparationConstants(settings);
  InkMaps maps{};
  if (kind == Kind::Colour) BuildInkMaps(*source.tables, constants, maps);
  const std::uint8_t foil = static_cast<std::uint8_t>(
      std::clamp(std::nearbyint(255.0 * settings.foilPercent / 100.0), 0.0, 255.0));

  const PlaneOrder planes = PlaneOrderFor(order);
  const PatternMask* mask = pattern ? source.patternMask : nullptr;
  PixelGrid& grid = *source.grid;
  const std::ptrdiff_t stride = grid.columns;
  const auto buildRow = [&](int i) {
    std::uint8_t* out = raster.data() + static_cast<std::size_t>(i) * rowBytes;
    RowJob row{};
    row.source = settings.rotate ? grid.cells.data() + i : grid.cells.data() + i * stride;
    row.step = settings.rotate ? stride : 1;
    row.c = out + planes.c * static_cast<std::size_t>(width);
    row.m = out + planes.m * static_cast<std::size_t>(width);
    row.y = out + planes.y * static_cast<std::size_t>(width);
    row.w = out + planes.w * static_cast<std::size_t>(width);
    row.width = width;
    if (mask != nullptr) {
      // A mask shorter than the image leaves the rest printable.
      const std::size_t start = static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
      row.mask = mask->data() + std::min(start, mask->size());
      row.maskCount = static_cast<int>(std::min<std::size_t>(
          static_cast<std::size_t>(width), mask->size() > start ? mask->size() - start : 0));
    }
    if (kind == Kind::Colour) {
      SeparateColourRow(row, maps, constants, settings.printCmy, settings.printWhite);
    } else {
      SeparateFoilRow(row, foil);
    }
  };
  // Printed rows share nothing: each writes its own raster row and the
  // opacity of its own grid cells (a column of them when rotated).
  platform::PercentSteps shown(progress);
  platform::ParallelRows(
      static_cast<std::size_t>(height), platform::ThreadsForPixels(rowBytes * static_cast<std::size_t>(height) / 5),
      [&](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
          buildRow(static_cast<int>(i));
          // Once per row: often enough for the rest of the system, and
          // cheap next to a row of pixels.
          platform::YieldTimeSlice();
        }
      },
      [&](std::size_t done) { shown.Rows(done, static_cast<std::size_t>(height)); });
  return true;
}

} // namespace

bool BuildColourPlanesWhiteLast(const SeparationSettings& s, const SeparationSource& src,
                                PrintRaster& r, const SeparationProgress& p) {
  return RunBuild(Kind::Colour, TonerOrder::WhiteLast, false, s, src, r, p);
}
bool BuildColourPlanesWhiteFirst(const SeparationSettings& s, const SeparationSource& src,
                                 PrintRaster& r, const SeparationProgress& p) {
  return RunBuild(Kind::Colour, TonerOrder::WhiteFirst, false, s, src, r, p);
}
bool BuildColourPlanesWhiteLastPattern(const SeparationSettings& s, const SeparationSource& src,
                                       PrintRaster& r, const SeparationProgress& p) {
  return RunBuild(Kind::Colour, TonerOrder::WhiteLast, true, s, src, r, p);
}
bool BuildColourPlanesWhiteFirstPattern(const SeparationSettings& s, const SeparationSource& src,
                                        PrintRaster& r, const SeparationProgress& p) {
  return RunBuild(Kind::Colour, TonerOrder::WhiteFirst, true, s, src, r, p);
}
bool BuildFoilPlanesWhiteLast(const SeparationSettings& s, const SeparationSource& src,
                              PrintRaster& r, const SeparationProgress& p) {
  return RunBuild(Kind::Foil, TonerOrder::WhiteLast, false, s, src, r, p);
}
bool BuildFoilPlanesWhiteFirst(const SeparationSettings& s, const SeparationSource& src,
                               PrintRaster& r, const SeparationProgress& p) {
  return RunBuild(Kind::Foil, TonerOrder::WhiteFirst, false, s, src, r, p);
}
bool BuildFoilPlanesWhiteLastPattern(const SeparationSettings& s, const SeparationSource& src,
                                     PrintRaster& r, const SeparationProgress& p) {
  return RunBuild(Kind::Foil, TonerOrder::WhiteLast, true, s, src, r, p);
}
bool BuildFoilPlanesWhiteFirstPattern(const SeparationSettings& s, const SeparationSource& src,
                                      PrintRaster& r, const SeparationProgress& p) {
  return RunBuild(Kind::Foil, TonerOrder::WhiteFirst, true, s, src, r, p);
}

bool BuildPrintPlanes(const SeparationSettings& settings, const SeparationSource& source,
                      PrintRaster& raster, const SeparationProgress& progress) {
  using Variant = bool (*)(const SeparationSettings&, const SeparationSource&, PrintRaster&,
                           const SeparationProgress&);
  // [foil][white first][pattern]
  static constexpr Variant kVariants[2][2][2] = {
      {{BuildColourPlanesWhiteLast, BuildColourPlanesWhiteLastPattern},
       {BuildColourPlanesWhiteFirst, BuildColourPlanesWhiteFirstPattern}},
      {{BuildFoilPlanesWhiteLast, BuildFoilPlanesWhiteLastPattern},
       {BuildFoilPlanesWhiteFirst, BuildFoilPlanesWhiteFirstPattern}}};
  const bool foil = settings.medium == MediumClass::Foil;
  const bool whiteFirst = settings.tonerOrder == TonerOrder::WhiteFirst;
  return kVariants[foil][whiteFirst][settings.patternMode](settings, source, raster, progress);
}

bool BuildPrintPlanes(const SeparationSettings& settings, const PatternMask& patternMask,
                      PrintRaster& raster, const SeparationProgress& progress) {
  State& image = ImageState();
  SeparationSource source;
  source.grid = &image.pixelGrid;
  source.widthPx = image.imageWidthPx;
  source.heightPx = image.imageHeightPx;
  source.tables = &CurrentToneCurves().tables;
  source.patternMask = &patternMask;
  return BuildPrintPlanes(settings, source, raster, progress);
}

} // namespace image
