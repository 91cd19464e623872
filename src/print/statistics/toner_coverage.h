// Toner coverage of a tiled print raster: how much of each toner plane is
// covered, as a whole percentage of the raster's area.
#pragma once

#include <cstdint>
#include <span>

#include "print/job/copy_tiling.h"

namespace print {

// Percentages of the four toner planes, named by toner whatever the order
// the planes were written in.
struct TonerCoverage {
  int cyan = 0, magenta = 0, yellow = 0, white = 0;
  friend bool operator==(const TonerCoverage&, const TonerCoverage&) = default;
};

// The sum of all byte values.
std::uint64_t SumStringBytes(std::span<const std::uint8_t> bytes);

// The coverage of a raster of `rows` rows, each five planes of `columns`
// bytes: white-last planes are C, M, Y, W, 0 and white-first W, M, Y, C, 0.
// Only the bytes that are there are read (a short raster counts its missing
// part as empty); a size of 0 (or below) gives 0 everywhere. Progress moves
// to round(100 x row / rows) as rows complete.
TonerCoverage MeasureTonerCoverage(std::span<const std::uint8_t> raster, std::int64_t columns, std::int64_t rows,
                                   bool whiteFirst, const ProgressFn& progress = {});

// round(100 x round(sum / 255) / area), halves to even; 0 for an empty area.
int CoveragePercent(std::uint64_t planeSum, std::uint64_t area);

} // namespace print
