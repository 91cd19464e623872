// The cost report's toner sums, counted band by band as the print makes the
// sheet, against the sums of the whole tiled sheet made at once: the same
// figures, byte for byte, over layouts whose band edges fall inside copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "print/output/print_command.h"
#include "print/statistics/toner_coverage.h"
#include "print_test_support.h"

namespace print {
namespace {

using testing::BuiltInLookup;
using testing::PatternRaster;
using testing::SmallRequest;
using Sums = std::array<std::uint64_t, 4>;

// A spooler that takes every byte and keeps none of them.
class DroppingDocument : public platform::RawDocument {
 public:
  platform::SpoolResult Write(const void*, std::size_t) override { return {}; }
  platform::SpoolResult Finish() override { return {}; }
};

DocumentOpener Dropping() {
  return [](std::string_view, std::string_view, platform::SpoolResult&) {
    return std::unique_ptr<platform::RawDocument>(new DroppingDocument);
  };
}

// The whole sheet tiled at once, and each toner plane summed over it.
struct WholeSheet {
  TileLayout layout;
  Sums sums{};
  TonerCoverage coverage;
};

WholeSheet MeasureWholeSheet(const PrintRequest& r, std::vector<std::uint8_t> raster, bool whiteFirst) {
  WholeSheet whole;
  const TileResult tiled = TileImageCopies(TileInputFor(r), raster);
  EXPECT_EQ(tiled.status, TileStatus::Ok);
  whole.layout = tiled.layout;
  const auto columns = static_cast<std::size_t>(tiled.layout.widthPx);
  for (std::size_t row = 0; row < static_cast<std::size_t>(tiled.layout.heightPx); ++row)
    for (std::size_t plane = 0; plane < 4; ++plane)
      for (std::size_t i = 0; i < columns; ++i) whole.sums[plane] += raster[(row * 5 + plane) * columns + i];
  whole.coverage = MeasureTonerCoverage(raster, tiled.layout.widthPx, tiled.layout.heightPx, whiteFirst);
  return whole;
}

// What the report was handed by the print.
struct Reported {
  int reports = 0;
  std::int64_t columns = 0, rows = 0;
  Sums sums{};
  TonerCoverage coverage;
  std::vector<int> progress;
};

Reported PrintWithReport(const PrintRequest& r, const std::vector<std::uint8_t>& copy, bool whiteFirst) {
  Reported seen;
  PrintHooks hooks;
  hooks.progress = [&seen](int p) { seen.progress.push_back(p); };
  hooks.showStatistics = [&seen, whiteFirst](const TonerCount& sheet, const auto&) {
    ++seen.reports;
    seen.columns = sheet.columns();
    seen.rows = sheet.rows();
    seen.sums = sheet.sums();
    seen.coverage = sheet.Coverage(whiteFirst);
  };
  std::vector<std::uint8_t> raster = copy;
  const PrintOutcome outcome = PrintCurrentImage(r, raster, BuiltInLookup(), hooks, Dropping());
  EXPECT_EQ(outcome, r.statsOption == "1" ? PrintOutcome::StatisticsOnly : PrintOutcome::Sent);
  EXPECT_TRUE(raster.empty());
  return seen;
}

// Cells of 16 x 16 pixels masked out in a checker, as a pattern print
// leaves them with no toner.
void MaskCells(std::vector<std::uint8_t>& raster, int w, int h) {
  for (int j = 0; j < h; ++j)
    for (int k = 0; k < 5; ++k)
      for (int i = 0; i < w; ++i)
        if ((i / 16 + j / 16) % 2 == 1) raster[(static_cast<std::size_t>(j) * 5 + k) * w + i] = 0;
}

TEST(SheetStatistics, BandByBandCountsEqualTheWholeSheetsOverLayouts) {
  struct Case {
    const char* name;
    int w, h, x, y;
    float gapX, gapY, printWidth, printHeight, printableWidth, printableHeight;
    bool optimal, whiteFirst, masked;
    float offsetX, offsetY;
  };
  const Case cases[] = {
      {"one copy", 12, 10, 1, 1, 0, 0, 72, 72, 569, 816, false, false, false, 113, 113},
      {"gaps between small copies", 40, 30, 3, 2, 50, 50, 72, 54, 1000, 1000, false, true, false, 13, 13},
      // About 13 MB in bands of about 400 rows: the edges fall inside copies and gaps.
      {"band edges inside copies", 700, 300, 3, 4, 12, 20, 150, 100, 2000, 2000, false, false, false, 40, 90},
      {"fitted gaps", 1500, 120, 2, 5, 5, 1, 150, 12, 200, 60, false, true, false, 13, 13},
      {"optimal layout", 900, 211, 4, 3, 0, 0, 90, 21, 5000, 5000, true, false, false, 13, 13},
      {"masked pattern cells", 640, 480, 3, 3, 6, 6, 120, 90, 2000, 2000, false, true, true, 60, 13},
      // Rows over a band's size: every band is a single row.
      {"rows wider than a band", 220000, 3, 2, 2, 30, 30, 1000, 14, 1e6f, 1e6f, false, false, false, 13, 13},
  };
  for (const Case& c : cases) {
    for (const char* option : {"1", "2"}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", option " << option);
      PrintRequest r = SmallRequest(c.w, c.h);
      r.xCopiesText = std::to_string(c.x);
      r.yCopiesText = std::to_string(c.y);
      r.page.tileGapXPt = c.gapX;
      r.page.tileGapYPt = c.gapY;
      r.page.printWidthPt = c.printWidth;
      r.page.printHeightPt = c.printHeight;
      r.page.printableWidthPt = c.printableWidth;
      r.page.printableHeightPt = c.printableHeight;
      r.page.imageOffsetXPt = c.offsetX;
      r.page.imageOffsetYPt = c.offsetY;
      r.optimalLayout = c.optimal;
      r.statsOption = option;
      std::vector<std::uint8_t> copy = PatternRaster(c.w, c.h);
      if (c.masked) MaskCells(copy, c.w, c.h);

      const WholeSheet whole = MeasureWholeSheet(r, copy, c.whiteFirst);
      const Reported seen = PrintWithReport(r, copy, c.whiteFirst);
      ASSERT_EQ(seen.reports, 1);
      EXPECT_EQ(seen.columns, whole.layout.widthPx);
      EXPECT_EQ(seen.rows, whole.layout.heightPx);
      EXPECT_EQ(seen.sums, whole.sums);
      EXPECT_EQ(seen.coverage, whole.coverage);
      ASSERT_FALSE(seen.progress.empty());
      EXPECT_EQ(seen.progress.back(), 100);
    }
  }
}

// The count takes the sheet in pieces of any size, across plane and row
// edges, and stops at its last row.
TEST(SheetStatistics, PiecesOfAnySizeCountAsTheWhole) {
  const int w = 37, h = 11;
  std::vector<std::uint8_t> raster = PatternRaster(w, h);
  raster.resize(raster.size() + 3 * w, 255); // past the last row: not counted
  TonerCount whole(w, h);
  whole.Add(raster);
  for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{36}, std::size_t{37}, std::size_t{38},
                            std::size_t{5 * 37}, std::size_t{1000}}) {
    TonerCount counted(w, h);
    for (std::size_t at = 0; at < raster.size(); at += piece) {
      counted.Add(std::span(raster).subspan(at, std::min(piece, raster.size() - at)));
    }
    EXPECT_EQ(counted.sums(), whole.sums()) << piece;
  }
  Sums expected{};
  for (int j = 0; j < h; ++j)
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < w; ++i) expected[k] += raster[(static_cast<std::size_t>(j) * 5 + k) * w + i];
  EXPECT_EQ(whole.sums(), expected);
}

} // namespace
} // namespace print
