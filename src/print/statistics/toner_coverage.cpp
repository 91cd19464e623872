#include "print/statistics/toner_coverage.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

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

TonerCount::TonerCount(std::int64_t columns, std::int64_t rows, ProgressFn progress)
    : progress_(std::move(progress)) {
  if (columns <= 0 || rows <= 0 || columns > kMaxSide || rows > kMaxSide) return;
  columns_ = columns;
  rows_ = rows;
}

void TonerCount::Add(std::span<const std::uint8_t> bytes) {
  const auto columns = static_cast<std::uint64_t>(columns_);
  const std::uint64_t rowBytes = columns * kPlanesPerRow;
  while (!bytes.empty() && rowsDone_ < rows_) {
    // Up to the end of the plane the next byte falls in.
    const std::uint64_t plane = inRow_ / columns;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), columns - inRow_ % columns));
    if (plane < kTonerPlanes) sums_[plane] += SumStringBytes(bytes.first(take));
    bytes = bytes.subspan(take);
    inRow_ += take;
    if (inRow_ < rowBytes) continue;
    inRow_ = 0;
    ++rowsDone_;
    const int percent = PercentOf(rowsDone_, rows_);
    if (progress_ && percent != shown_) progress_(percent);
    shown_ = percent;
  }
}

TonerCoverage TonerCount::Coverage(bool whiteFirst) const {
  const std::uint64_t area = static_cast<std::uint64_t>(columns_) * static_cast<std::uint64_t>(rows_);
  std::array<int, kTonerPlanes> c{};
  for (int plane = 0; plane < kTonerPlanes; ++plane) c[plane] = CoveragePercent(sums_[plane], area);
  if (whiteFirst) return {c[3], c[1], c[2], c[0]};
  return {c[0], c[1], c[2], c[3]};
}

TonerCoverage MeasureTonerCoverage(std::span<const std::uint8_t> raster, std::int64_t columns, std::int64_t rows,
                                   bool whiteFirst, const ProgressFn& progress) {
  TonerCount count(columns, rows, progress);
  count.Add(raster);
  return count.Coverage(whiteFirst);
}

} // namespace print
