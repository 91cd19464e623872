// Coverage of the toner planes measured on small tiled rasters.
#include "print/statistics/toner_coverage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace print {
namespace {

// A raster of w x h with each of the five planes filled with one value.
std::vector<std::uint8_t> FlatRaster(int w, int h, std::uint8_t p0, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3,
                                     std::uint8_t p4 = 0) {
  std::vector<std::uint8_t> r;
  for (int j = 0; j < h; ++j)
    for (std::uint8_t v : {p0, p1, p2, p3, p4}) r.insert(r.end(), static_cast<std::size_t>(w), v);
  return r;
}

TEST(TonerCoverage, PlanesAreNamedByTonerInBothOrders) {
  // Cyan all 255: the first plane white-last, the fourth white-first.
  const auto whiteLast = FlatRaster(4, 3, 255, 0, 0, 0);
  const auto whiteFirst = FlatRaster(4, 3, 0, 0, 0, 255);
  EXPECT_EQ(MeasureTonerCoverage(whiteLast, 4, 3, false), (TonerCoverage{100, 0, 0, 0}));
  EXPECT_EQ(MeasureTonerCoverage(whiteFirst, 4, 3, true), (TonerCoverage{100, 0, 0, 0}));
  // Each plane its own value; the fifth plane is never counted.
  const auto mixed = FlatRaster(10, 2, 255, 128, 51, 26, 255);
  EXPECT_EQ(MeasureTonerCoverage(mixed, 10, 2, false), (TonerCoverage{100, 50, 20, 10}));
  EXPECT_EQ(MeasureTonerCoverage(mixed, 10, 2, true), (TonerCoverage{10, 50, 20, 100}));
}

TEST(TonerCoverage, RoundsTwiceWithHalvesToEven) {
  // Sum 255 x 1 over 8 pixels: 12.5% rounds to 12; 3 of 8: 37.5% to 38.
  std::vector<std::uint8_t> r = FlatRaster(8, 1, 0, 0, 0, 0);
  r[0] = 255;
  r[8] = 255, r[9] = 255, r[10] = 255;
  EXPECT_EQ(MeasureTonerCoverage(r, 8, 1, false), (TonerCoverage{12, 38, 0, 0}));
  // 127 rounds to no pixel at all, 128 to one.
  EXPECT_EQ(CoveragePercent(127, 1), 0);
  EXPECT_EQ(CoveragePercent(128, 1), 100);
  EXPECT_EQ(CoveragePercent(255 * 3, 200), 2); // 1.5% -> 2
  EXPECT_EQ(CoveragePercent(255 * 5, 200), 2); // 2.5% -> 2
  EXPECT_EQ(CoveragePercent(1000, 0), 0);
}

TEST(TonerCoverage, SizesThatDoNotMatchTheRasterReadNothingBeyondIt) {
  const auto r = FlatRaster(4, 2, 255, 255, 255, 255);
  EXPECT_EQ(MeasureTonerCoverage(r, 0, 2, false), TonerCoverage{});
  EXPECT_EQ(MeasureTonerCoverage(r, 4, 0, false), TonerCoverage{});
  EXPECT_EQ(MeasureTonerCoverage(r, -4, 2, false), TonerCoverage{});
  EXPECT_EQ(MeasureTonerCoverage({}, 4, 2, false), TonerCoverage{});
  // Twice the rows the raster has: the missing half counts as empty.
  EXPECT_EQ(MeasureTonerCoverage(r, 4, 4, false), (TonerCoverage{50, 50, 50, 50}));
  // Only the first rows are measured when the size says fewer.
  auto longer = r;
  longer.resize(longer.size() * 2, 0);
  EXPECT_EQ(MeasureTonerCoverage(longer, 4, 2, false), (TonerCoverage{100, 100, 100, 100}));
  // A raster cut inside a row (as the vector stops) is read up to its end.
  std::vector<std::uint8_t> cut(r.begin(), r.begin() + 22); // one row, and 2 bytes of the next
  EXPECT_EQ(MeasureTonerCoverage(cut, 4, 2, false), (TonerCoverage{75, 50, 50, 50}));
  EXPECT_EQ(MeasureTonerCoverage(r, std::int64_t{1} << 40, 2, false), TonerCoverage{});
}

TEST(TonerCoverage, ProgressFollowsTheRows) {
  const auto r = FlatRaster(3, 8, 1, 2, 3, 4);
  std::vector<int> seen;
  MeasureTonerCoverage(r, 3, 8, false, [&](int p) { seen.push_back(p); });
  EXPECT_EQ(seen, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
}

TEST(TonerCoverage, SumStringBytesDoesNotOverflow) {
  const std::vector<std::uint8_t> bytes(70000, 255);
  EXPECT_EQ(SumStringBytes(bytes), 70000u * 255u);
  EXPECT_EQ(SumStringBytes({}), 0u);
}

} // namespace
} // namespace print
