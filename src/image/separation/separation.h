// The separation engine: turns the pixel grid into the print raster of
// cyan, magenta, yellow and white toner planes.
//
// Raster layout: one row per printed image row, top first; each row holds
// five planes of widthPx bytes, white-last order C, M, Y, W, 0 or
// white-first order W, M, Y, C, 0. The fifth plane is always zero.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "image/grids/image_state.h"
#include "image/separation/separation_settings.h"
#include "image/curves/tone_curves.h"

namespace image {

using PrintRaster = std::vector<std::uint8_t>;
// One byte per printed pixel in raster order; non-zero means no toner.
using PatternMask = std::vector<std::uint8_t>;
// Receives 1 at the start, then round(100 * rows done / rows) after each row.
using SeparationProgress = std::function<void(int)>;

inline constexpr int kRasterPlanes = 5;

// What a build reads. The grid is not const: every build writes its opacity
// decision (A above 180 -> 255, else 0) back into the cells it reads.
// widthPx x heightPx is the printed size; with settings.rotate the grid is
// read transposed (printed row i, column j from grid column i, row j).
struct SeparationSource {
  PixelGrid* grid = nullptr;
  int widthPx = 0;
  int heightPx = 0;
  const ToneCurveTables* tables = nullptr;
  const PatternMask* patternMask = nullptr; // read by the pattern variants only
};

// Picks the variant from the medium, the toner order and the pattern mode
// and builds the raster. Returns false, with an empty raster, only when the
// source does not describe a usable grid or the raster cannot be allocated.
bool BuildPrintPlanes(const SeparationSettings& settings, const SeparationSource& source,
                      PrintRaster& raster, const SeparationProgress& progress = {});

// The same on the program's image and tone curves.
bool BuildPrintPlanes(const SeparationSettings& settings, const PatternMask& patternMask,
                      PrintRaster& raster, const SeparationProgress& progress = {});

// The eight variants. The colour ones apply curves, contrast, brightness and
// the white and black rules; the foil ones give every opaque pixel
// round(255 * foilPercent / 100) of C, M and Y and no white.
bool BuildColourPlanesWhiteLast(const SeparationSettings&, const SeparationSource&, PrintRaster&,
                                const SeparationProgress&);
bool BuildColourPlanesWhiteFirst(const SeparationSettings&, const SeparationSource&, PrintRaster&,
                                 const SeparationProgress&);
bool BuildColourPlanesWhiteLastPattern(const SeparationSettings&, const SeparationSource&,
                                       PrintRaster&, const SeparationProgress&);
bool BuildColourPlanesWhiteFirstPattern(const SeparationSettings&, const SeparationSource&,
                                        PrintRaster&, const SeparationProgress&);
bool BuildFoilPlanesWhiteLast(const SeparationSettings&, const SeparationSource&, PrintRaster&,
                              const SeparationProgress&);
bool BuildFoilPlanesWhiteFirst(const SeparationSettings&, const SeparationSource&, PrintRaster&,
                               const SeparationProgress&);
bool BuildFoilPlanesWhiteLastPattern(const SeparationSettings&, const SeparationSource&,
                                     PrintRaster&, const SeparationProgress&);
bool BuildFoilPlanesWhiteFirstPattern(const SeparationSettings&, const SeparationSource&,
                                      PrintRaster&, const SeparationProgress&);

} // namespace image
