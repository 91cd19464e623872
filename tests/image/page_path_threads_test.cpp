// The page path split across threads gives the bytes of one thread: the
// same picture loaded, filled, separated and printed with 1 thread and with
// 4 gives identical grids, raster, screen colours and job. Progress from
// these loops comes in at most about a hundred steps each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "image/colour/colour_conversion.h"
#include "image/grids/image_grids.h"
#include "image/loading/load_image_file.h"
#include "image/preview/preview_render.h"
#include "image/separation/separation.h"
#include "image_test_support.h"
#include "print/output/print_command.h"
#include "print/print_test_support.h"
#include "separation_fixture.h"
#include "support/thread_count.h"

using namespace image;

namespace {

// A 24-bit BMP with every colour region a photo has: smooth ramps, grain,
// pure white and black, at odd sizes so no row or wave split is even.
void WritePhotoBmp(const std::filesystem::path& path, int w, int h) {
  const int stride = (w * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> b(54 + static_cast<std::size_t>(stride) * h, 0);
  const auto put = [&b](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<std::uint32_t>(b.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(w), 4);
  put(22, static_cast<std::uint32_t>(h), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(38, 11811, 4); // 300 dpi
  put(42, 11811, 4);
  std::uint32_t noise = 7;
  for (int row = 0; row < h; ++row) {
    std::uint8_t* p = b.data() + 54 + static_cast<std::size_t>(h - 1 - row) * stride;
    for (int x = 0; x < w; ++x, p += 3) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = static_cast<int>(noise >> 28) - 8;
      const bool white = x < 9 && row < 9, black = x > w - 9 && row > h - 9;
      const int r = white ? 255 : black ? 0 : std::clamp(x * 255 / w + grain, 0, 255);
      const int g = white ? 255 : black ? 0 : std::clamp(row * 255 / h - grain, 0, 255);
      const int bl = white ? 255 : black ? 0 : (x ^ row) & 255;
      p[0] = static_cast<std::uint8_t>(bl);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(r);
    }
  }
  imagetest::WriteBytes(path, b);
}

class MemoryDocument : public platform::RawDocument {
public:
  explicit MemoryDocument(std::string& bytes, std::size_t& largestWrite) : bytes_(bytes), largest_(largestWrite) {}
  platform::SpoolResult Write(const void* data, std::size_t size) override {
    bytes_.append(static_cast<const char*>(data), size);
    largest_ = std::max(largest_, size);
    return {};
  }
  platform::SpoolResult Finish() override { return {}; }

private:
  std::string& bytes_;
  std::size_t& largest_;
};

template <class Cells>
std::string BytesOf(const Cells& cells) {
  return std::string(reinterpret_cast<const char*>(cells.data()), cells.size() * sizeof(cells[0]));
}

// Everything the page path makes from one picture.
struct PagePath {
  std::string grid, preview, refilledGrid, raster, rotatedRaster, screen, job, previewSamples;
  std::size_t largestWrite = 0;
  std::vector<int> loadProgress, separationProgress;
};

PagePath RunPagePath(const std::filesystem::path& picture, int threads) {
  const testsupport::ThreadCount count(threads);
  PagePath out;
  State state;
  shell::PageGeometry page;
  PrepareInputs in = imagetest::DefaultInputs();
  in.progress = [&out](int p) { out.loadProgress.push_back(p); };
  const LoadOutcome loaded = LoadImageFile(picture.string(), in, state, page);
  EXPECT_FALSE(loaded.path.empty());
  out.grid = BytesOf(state.pixelGrid.cells);
  out.preview = BytesOf(state.previewGrid.cells);

  const ToneCurveTables tables = image::testing::IdentityTables();
  SeparationSettings settings = image::testing::NeutralSettings();
  settings.contrast = 20;
  settings.thresholdOn = true;
  settings.whiteThreshold = 60;
  const PatternMask noMask;
  SeparationSource source{&state.pixelGrid, state.imageWidthPx, state.imageHeightPx, &tables, &noMask};
  PrintRaster raster;
  EXPECT_TRUE(BuildPrintPlanes(settings, source, raster, [&out](int p) { out.separationProgress.push_back(p); }));
  out.raster.assign(raster.begin(), raster.end());

  print::PrintRequest request = print::testing::SmallRequest(state.imageWidthPx, state.imageHeightPx);
  request.xCopiesText = "3";
  request.yCopiesText = "2";
  request.page.tileGapXPt = 9;
  request.page.tileGapYPt = 14;
  request.page.printWidthPt = 150;
  request.page.printHeightPt = 120;
  const print::DocumentOpener open = [&out](std::string_view, std::string_view, platform::SpoolResult&) {
    return std::unique_ptr<platform::RawDocument>(std::make_unique<MemoryDocument>(out.job, out.largestWrite));
  };
  EXPECT_EQ(print::PrintCurrentImage(request, raster, print::testing::BuiltInLookup(), {}, open),
            print::PrintOutcome::Sent);

  // Mirror and Rotate refill the grids; the rotated separations read them
  // down the columns.
  GridFillInputs fill;
  fill.mirror = true;
  fill.rotate = true;
  fill.printableWidthPt = 1e6f;
  fill.printableHeightPt = 1e6f;
  FillImageGrids(state, page, fill);
  out.refilledGrid = BytesOf(state.pixelGrid.cells);
  settings.rotate = true;
  source.widthPx = state.imageWidthPx;
  source.heightPx = state.imageHeightPx;
  EXPECT_TRUE(BuildPrintPlanes(settings, source, raster));
  out.rotatedRaster.assign(raster.begin(), raster.end());

  // The preview sampled at a page's size, up and down, straight and turned.
  const PreviewColourRules rules(PreviewColourSettings{}, tables);
  for (const PreviewSize size : {PreviewSize{611, 733}, PreviewSize{301, 257}}) {
    for (const bool turned : {false, true}) {
      const PreviewSource view{&state.previewGrid, turned ? state.loadedHeightPx : state.loadedWidthPx,
                               turned ? state.loadedWidthPx : state.loadedHeightPx, turned};
      const std::vector<std::uint8_t> samples = RenderColourSamples(view, size, rules, {});
      out.previewSamples.append(samples.begin(), samples.end());
    }
  }

  // A page-sized preview: the ink cells as the preview hands them over.
  std::vector<std::uint8_t> screen;
  for (const InkPixel& p : state.pixelGrid.cells) screen.insert(screen.end(), {p.c, p.m, p.y, p.k, p.a});
  EXPECT_TRUE(TransformPreviewToScreen(screen, state.loadedWidthPx, state.loadedHeightPx, in.profiles).ok);
  out.screen.assign(screen.begin(), screen.end());
  return out;
}

class PagePathThreadsTest : public ::testing::Test {
protected:
  imagetest::ProfileFolders folders;
};

TEST_F(PagePathThreadsTest, OneThreadAndFourGiveTheSameBytes) {
  const auto picture = folders.root() / "photo.bmp";
  WritePhotoBmp(picture, 523, 389); // 203,447 pixels: several waves of the in-place conversion
  const PagePath one = RunPagePath(picture, 1);
  const PagePath four = RunPagePath(picture, 4);
  ASSERT_EQ(one.grid.size(), 523u * 389u * sizeof(InkPixel));
  EXPECT_TRUE(one.grid == four.grid) << "the print grid";
  EXPECT_TRUE(one.preview == four.preview) << "the preview grid";
  EXPECT_TRUE(one.raster == four.raster) << "the raster";
  EXPECT_TRUE(one.refilledGrid == four.refilledGrid) << "the grid refilled mirrored and rotated";
  EXPECT_TRUE(one.rotatedRaster == four.rotatedRaster) << "the rotated raster";
  EXPECT_TRUE(one.screen == four.screen) << "the screen colours";
  EXPECT_TRUE(one.previewSamples == four.previewSamples) << "the preview samples";
  ASSERT_FALSE(one.job.empty());
  EXPECT_TRUE(one.job == four.job) << "the job";
  EXPECT_NE(one.raster.find_first_not_of('\0'), std::string::npos) << "the picture printed something";
}

TEST_F(PagePathThreadsTest, ProgressMovesInAtMostAHundredStepsPerLoop) {
  const auto picture = folders.root() / "photo.bmp";
  WritePhotoBmp(picture, 300, 1203); // far more rows than steps of the bar
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    const PagePath run = RunPagePath(picture, threads);
    // The load: a few fixed positions, then the conversion and the grid
    // fill, each a rising run of at most 101 values.
    ASSERT_FALSE(run.loadProgress.empty());
    EXPECT_EQ(run.loadProgress.back(), 100);
    EXPECT_LE(run.loadProgress.size(), 2u * 101 + 10);
    // The separations: the start at 1, then one rising run to 100.
    const std::vector<int>& built = run.separationProgress;
    ASSERT_GE(built.size(), 2u);
    EXPECT_EQ(built.front(), 1);
    EXPECT_EQ(built.back(), 100);
    for (std::size_t i = 2; i < built.size(); ++i) EXPECT_LT(built[i - 1], built[i]) << "report " << i;
    EXPECT_LE(built.size(), 102u);
  }
}

} // namespace
