// Copy tiling: sizes, gaps, the fit steps and the size limit.
#include <gtest/gtest.h>

#include "platform/thread_start.h"
#include "print/job/copy_tiling.h"
#include "print_test_support.h"
#include "support/thread_limit.h"

#include <string>

namespace print {
namespace {

TileInput Input(int x, int y, int w, int h) {
  TileInput in;
  in.copiesX = x;
  in.copiesY = y;
  in.widthPx = w;
  in.heightPx = h;
  in.printWidthPt = 100;
  in.printHeightPt = 50;
  in.printableWidthPt = 560;
  in.printableHeightPt = 800;
  return in;
}

TEST(CopyTiling, OneCopyAddsTwoZeroBytesPerPlaneRowAndTwoZeroRows) {
  TileInput in = Input(1, 1, 4, 3);
  in.printableWidthPt = 10; // the printable area plays no part with one copy
  std::vector<std::uint8_t> raster = testing::PatternRaster(4, 3);
  const std::vector<std::uint8_t> source = raster;
  int lastProgress = -1;
  const TileResult r = TileImageCopies(in, raster, [&](int p) { lastProgress = p; });
  ASSERT_EQ(r.status, TileStatus::Ok);
  EXPECT_EQ(r.layout.widthPx, 6);
  EXPECT_EQ(r.layout.heightPx, 5);
  EXPECT_EQ(r.layout.widthPt, 100.0f);
  EXPECT_EQ(r.layout.heightPt, 50.0f);
  ASSERT_EQ(raster.size(), 6u * 5 * 5);
  for (int row = 0; row < 5; ++row)
    for (int k = 0; k < 5; ++k)
      for (int i = 0; i < 6; ++i) {
        const std::uint8_t expected = (row < 3 && i < 4) ? source[(row * 5 + k) * 4 + i] : 0;
        ASSERT_EQ(raster[(row * 5 + k) * 6 + i], expected) << row << " " << k << " " << i;
      }
  EXPECT_EQ(lastProgress, 100);
}

TEST(CopyTiling, CopiesAndGapsLandWhereTheyBelong) {
  TileInput in = Input(3, 2, 4, 3);
  in.tileGapXPt = 50; // 2 pixels at 4 px per 100 pt
  in.tileGapYPt = 50; // 3 pixels at 3 px per 50 pt
  in.printableWidthPt = 1000;
  std::vector<std::uint8_t> raster = testing::PatternRaster(4, 3);
  const std::vector<std::uint8_t> source = raster;
  const TileResult r = TileImageCopies(in, raster);
  ASSERT_EQ(r.status, TileStatus::Ok);
  EXPECT_EQ(r.layout.gapXPx, 2);
  EXPECT_EQ(r.layout.gapYPx, 3);
  const std::int64_t wt = 4 * 3 + 2 + 2 * 2, ht = 3 * 2 + 2 + 3;
  EXPECT_EQ(r.layout.widthPx, wt);
  EXPECT_EQ(r.layout.heightPx, ht);
  EXPECT_EQ(r.layout.widthPt, 400.0f);
  EXPECT_EQ(r.layout.heightPt, 150.0f);
  for (std::int64_t row = 0; row < ht; ++row)
    for (int k = 0; k < 5; ++k)
      for (std::int64_t col = 0; col < wt; ++col) {
        const std::int64_t inRow = row % 6, inCol = col % 6;
        const bool covered = row < 9 && inRow < 3 && col < 16 && inCol < 4;
        const std::uint8_t expected = covered ? source[(inRow * 5 + k) * 4 + inCol] : 0;
        ASSERT_EQ(raster[(row * 5 + k) * wt + col], expected) << row << " " << k << " " << col;
      }
}

TEST(CopyTiling, FitSteps) {
  // Shrinking gap: gx 10, X 3, 160 pt copies in 490 pt: 500 first, then gap 4.
  TileInput in = Input(3, 1, 160, 10);
  in.printWidthPt = 160;
  in.tileGapXPt = 10;
  in.printableWidthPt = 490;
  TileLayout t = ComputeTileLayout(in);
  EXPECT_EQ(t.widthPt, 488.0f);
  EXPECT_EQ(t.gapXPx, 4);
  // Copies that do not fit even without gaps: |10 - 210 - 1| = 201.
  in.printWidthPt = 300;
  in.printableWidthPt = 500;
  t = ComputeTileLayout(in);
  EXPECT_EQ(t.widthPt, 1302.0f);
  // Copies that fit keep the gaps of the preview.
  in.printWidthPt = 100;
  t = ComputeTileLayout(in);
  EXPECT_EQ(t.widthPt, 320.0f);
  EXPECT_EQ(t.gapXPx, 16);
  // The pixel gap never falls below 2 across and 3 down once fitted.
  in = Input(2, 2, 10, 10);
  in.tileGapXPt = 1;
  in.tileGapYPt = 1;
  in.printableWidthPt = 200.5f;  // gx = round(|1 + (200.5 - 201) - 1|) = 0
  in.printableHeightPt = 100.5f; // gy = round(|1 + (100.5 - 101 - 1) - 1|) = 2
  t = ComputeTileLayout(in);
  EXPECT_EQ(t.gapXPx, 2);
  EXPECT_EQ(t.gapYPx, 3);
  EXPECT_EQ(t.widthPt, 200.0f);
  EXPECT_EQ(t.heightPt, 102.0f);
  // The optimal layout takes a one-millimetre pixel gap; the points keep the slot gap.
  in = Input(2, 1, 1000, 10);
  in.optimalLayout = true;
  in.tileGapXPt = 7;
  t = ComputeTileLayout(in);
  EXPECT_EQ(t.gapXPx, 28); // truncate(1000 x 2.835 / 100)
  EXPECT_EQ(t.widthPt, 207.0f);
}

TEST(CopyTiling, TheLimitIsCheckedBeforeAnythingIsAllocated) {
  // Wt x Ht x 5 around 2^30, with Ht = 2 (an image of height 0) and Wt
  // from the copies across: 1073741820 bytes fit, 1073741830 do not.
  const auto across = [](int copies) {
    TileInput in = Input(copies, 1, 1, 0);
    in.printableWidthPt = 1e12f;
    return ComputeTileLayout(in);
  };
  EXPECT_EQ(across(107374180).Bytes(), 1073741820);
  EXPECT_TRUE(across(107374180).Fits());
  EXPECT_EQ(across(107374181).Bytes(), 1073741830);
  EXPECT_FALSE(across(107374181).Fits());
  // Counts whose product overflows 32 bits are measured in 64.
  TileInput huge = Input(2000000000, 2000000000, 1000, 1000);
  EXPECT_GT(ComputeTileLayout(huge).Bytes(), std::int64_t{1} << 60);
  EXPECT_FALSE(ComputeTileLayout(huge).Fits());

  // A refused layout leaves the raster as it came.
  TileInput in = Input(40000, 40000, 4, 3);
  std::vector<std::uint8_t> raster = testing::PatternRaster(4, 3);
  const std::vector<std::uint8_t> source = raster;
  const TileResult r = TileImageCopies(in, raster);
  EXPECT_EQ(r.status, TileStatus::TooLarge);
  EXPECT_EQ(raster, source);
  EXPECT_GT(r.layout.Bytes(), kMaxTiledRasterBytes);
}

TEST(CopyTiling, OddInputsStayInsideTheRaster) {
  // Counts below 1 count as 1; a negative gap gives no gap; a raster of the
  // wrong size is refused.
  TileInput in = Input(0, -4, 4, 3);
  in.tileGapXPt = -500;
  std::vector<std::uint8_t> raster = testing::PatternRaster(4, 3);
  TileResult r = TileImageCopies(in, raster);
  ASSERT_EQ(r.status, TileStatus::Ok);
  EXPECT_EQ(r.layout.copiesX, 1);
  EXPECT_EQ(raster.size(), 6u * 5 * 5);
  in = Input(2, 1, 4, 3);
  in.printWidthPt = 0;
  in.tileGapXPt = 10;
  raster = testing::PatternRaster(4, 3);
  r = TileImageCopies(in, raster);
  EXPECT_EQ(r.layout.gapXPx, 0);
  raster.resize(7);
  EXPECT_EQ(TileImageCopies(Input(1, 1, 4, 3), raster).status, TileStatus::BadRaster);
}

} // namespace
} // namespace print

namespace print {
namespace {

// The stream makes the next band on a thread of its own while the sink
// takes the last, and on the calling thread when the page path has one
// thread: each test runs both ways.
class CopyTilingStream : public ::testing::TestWithParam<int> {
protected:
  testsupport::ThreadsVariable threads_{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Threads, CopyTilingStream, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "T" + std::to_string(info.param); });

// The sheet made band by band is the sheet made whole, for layouts of one
// band and of many, with gaps, fitted gaps, an empty image and a one-pixel
// gap row; every band is small next to the sheet.
TEST_P(CopyTilingStream, BandsJoinToTheTiledRasterExactly) {
  struct Case {
    int x, y, w, h;
    float gapX, gapY, printableWidth;
    bool optimal;
  };
  const Case cases[] = {
      {1, 1, 4, 3, 0, 0, 560, false},        {3, 2, 4, 3, 50, 50, 1000, false},
      {3, 4, 700, 300, 12, 20, 2000, false}, // about 13 MB: several bands
      {2, 5, 1500, 120, 5, 1, 200, false},   // fitted gaps across, one-row gaps down
      {4, 3, 900, 211, 0, 0, 5000, true},    {2, 2, 0, 0, 10, 10, 560, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "x" << c.y << " copies of " << c.w << "x" << c.h);
    TileInput in = Input(c.x, c.y, c.w, c.h);
    in.tileGapXPt = c.gapX;
    in.tileGapYPt = c.gapY;
    in.printableWidthPt = c.printableWidth;
    in.optimalLayout = c.optimal;
    const std::vector<std::uint8_t> source = testing::PatternRaster(c.w, c.h);
    std::vector<std::uint8_t> whole = source;
    const TileResult tiled = TileImageCopies(in, whole);
    ASSERT_EQ(tiled.status, TileStatus::Ok);
    std::vector<std::uint8_t> streamed;
    std::size_t largest = 0;
    ASSERT_EQ(StreamTiledRaster(tiled.layout, c.w, c.h, source, [&](const std::uint8_t* data, std::size_t size) {
      streamed.insert(streamed.end(), data, data + size);
      largest = std::max(largest, size);
      return true;
    }), StreamEnd::Done);
    EXPECT_TRUE(streamed == whole);
    EXPECT_LE(largest, std::size_t{5} << 20);
  }
}

// The sheet made band by band, every band made ahead on a thread of its own.
std::vector<std::uint8_t> StreamedSheet(const TileLayout& layout, const std::vector<std::uint8_t>& source) {
  std::vector<std::uint8_t> streamed;
  EXPECT_EQ(StreamTiledRaster(layout, 700, 300, source, [&](const std::uint8_t* data, std::size_t size) {
    streamed.insert(streamed.end(), data, data + size);
    return true;
  }), StreamEnd::Done);
  return streamed;
}

// When the thread that makes the next band cannot start (a process limit),
// the band is made after the write instead: the same sheet, no abort.
TEST(CopyTilingStreamFallback, BandsWhoseThreadCannotStartAreMadeInTurn) {
  const testsupport::ThreadsVariable threads(4);
  TileInput in = Input(3, 4, 700, 300);
  in.printableWidthPt = 2000;
  const std::vector<std::uint8_t> source = testing::PatternRaster(700, 300);
  std::vector<std::uint8_t> whole = source;
  const TileResult tiled = TileImageCopies(in, whole);
  ASSERT_EQ(tiled.status, TileStatus::Ok);
  for (int every : {1, 2}) { // no band ahead; every other band ahead
    const platform::ScopedThreadStartFailure refuse(every);
    EXPECT_TRUE(StreamedSheet(tiled.layout, source) == whole) << "every " << every << "th start fails";
    EXPECT_GT(refuse.refused(), 1);
  }
  const testsupport::LimitedRun run = testsupport::RunUnderThreadLimit(0, [&] {
    return StreamedSheet(tiled.layout, source) == whole ? "same sheet" : "another sheet";
  });
  if (!run.limited && !run.why.empty()) GTEST_SKIP() << "no process limit here: " << run.why;
  EXPECT_TRUE(run.exitedCleanly) << "wait status " << run.status;
  EXPECT_EQ(run.output, "same sheet");
}

TEST_P(CopyTilingStream, AStoppedSinkEndsTheStreamAndAMismatchedRasterSendsNothing) {
  TileInput in = Input(3, 4, 700, 300);
  in.printableWidthPt = 2000;
  const std::vector<std::uint8_t> source = testing::PatternRaster(700, 300);
  const TileLayout layout = ComputeTileLayout(in);
  int bands = 0;
  EXPECT_EQ(StreamTiledRaster(layout, 700, 300, source, [&](const std::uint8_t*, std::size_t) {
    ++bands;
    return false;
  }), StreamEnd::Stopped);
  EXPECT_EQ(bands, 1);
  bands = 0;
  EXPECT_EQ(StreamTiledRaster(layout, 700, 299, source, [&](const std::uint8_t*, std::size_t) {
    ++bands;
    return true;
  }), StreamEnd::BadRaster);
  EXPECT_EQ(bands, 0);
}

} // namespace
} // namespace print
