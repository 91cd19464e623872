// Toner coverage of a tiled print raster: how much of each toner plane is
// covered, as a whole percentage of the raster's area. The sums are counted
// as the raster's bytes go by, so the sheet never has to be whole at once.
#pragma once

#include <array>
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

// The byte sums of the four toner planes of a raster of `rows` rows, each
// five planes of `columns` bytes (the fifth plane is not counted), taken in
// order in pieces of any size; bytes past the last row are not counted. A
// size of 0 (or below, or beyond any raster) counts nothing. Progress moves
// to round(100 x row / rows) as rows complete.
class TonerCount {
 public:
  TonerCount(std::int64_t columns, std::int64_t rows, ProgressFn progress = {});
  void Add(std::span<const std::uint8_t> bytes);
  // The percentages over the whole area, the missing part counting as
  // empty; the planes named by toner for the order they were made in.
  TonerCoverage Coverage(bool whiteFirst) const;
  std::int64_t columns() const { return columns_; }
  std::int64_t rows() const { return rows_; }
  // The sums so far, in the order the planes were written.
  const std::array<std::uint64_t, 4>& sums() const { return sums_; }

 private:
  std::int64_t columns_ = 0, rows_ = 0;
  std::int64_t rowsDone_ = 0;
  std::uint64_t inRow_ = 0; // bytes of the current row already taken
  std::array<std::uint64_t, 4> sums_{};
  ProgressFn progress_;
  int shown_ = -1;
};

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
