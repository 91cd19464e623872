#include "print/statistics/toner_coverage.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace print {
namespace {

constexpr int kPlanesPerRow = 5;
constexpr int kTonerPlanes = 4;

// Far beyond any raster the job can carry (2^30 bytes), and small enough
// that 100 x area and the sums stay inside 64 bits.
constexpr std::int64_t kMaxSide = std::int64_t{1} << 31;

// Integer division rounding to the nearest, exact halves to the even result.
std::uint64_t DivideHalfEven(std::uint64_t numerator, std::uint64_t denominator) {
  const std::uint64_t q = numerator / denominator, r = numerator % denominator;
  if (r > denominator - r) return q + 1;
  if (r == denominator - r && (q & 1) != 0) return q + 1;
  return q;
}

int PercentOf(std::int64_t row, std::int64_t rows) {
  return static_cast<int>(DivideHalfEven(static_cast<std::uint64_t>(row) * 100, static_cast<std::uint64_t>(rows)));
}

} // namespace

std::uint64_t SumStringBytes(std::span<const std::uint8_t> bytes) {
  return std::accumulate(bytes.begin(), bytes.end(), std::uint64_t{0});
}

int CoveragePercent(std::uint64_t planeSum, std::uint64_t area) {
  if (area == 0) return 0;
  // planeSum / 255 never falls on an exact half, so plain rounding is enough.
  const std::uint64_t fullPixels = (planeSum + 127) / 255;
  return static_cast<int>(DivideHalfEven(fullPixels * 100, area));
}

TonerCoverage MeasureTonerCoverage(std::span<const std::uint8_t> raster, std::int64_t columns, std::int64_t rows,
                                   bool whiteFirst, const ProgressFn& progress) {
  if (columns <= 0 || rows <= 0 || columns > kMaxSide || rows > kMaxSide) return {};
  const std::uint64_t size = raster.size();
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(columns) * kPlanesPerRow;
  std::array<std::uint64_t, kTonerPlanes> sums{};
  int shown = -1;
  for (std::int64_t row = 0; row < rows; ++row) {
    const std::uint64_t rowStart = static_cast<std::uint64_t>(row) * rowBytes;
    if (rowStart >= size) break;
    for (int plane = 0; plane < kTonerPlanes; ++plane) {
      const std::uint64_t from = rowStart + static_cast<std::uint64_t>(plane) * columns;
      if (from >= size) break;
      const std::uint64_t to = std::min(from + static_cast<std::uint64_t>(columns), size);
      sums[plane] += SumStringBytes(raster.subspan(from, to - from));
    }
    const int percent = PercentOf(row + 1, rows);
    if (progress && percent != shown) progress(percent);
    shown = percent;
  }
  const std::uint64_t area = static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(rows);
  std::array<int, kTonerPlanes> c{};
  for (int plane = 0; plane < kTonerPlanes; ++plane) c[plane] = CoveragePercent(sums[plane], area);
  if (whiteFirst) return {c[3], c[1], c[2], c[0]};
  return {c[0], c[1], c[2], c[3]};
}

} // namespace print
