// Once a load has filled the grids the picture's buffer is given back, and
// every later refill (Mirror, Flip, Rotate) and crop works from the grids
// with exactly the result the buffer would have given, also after a print
// wrote its opacity into the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/colour/icc_profiles.h"
#include "image/grids/image_grids.h"
#include "image/loading/crop_image.h"
#include "image/loading/prepare_loaded_image.h"
#include "image/separation/separation.h"
#include "image_test_support.h"
#include "separation_fixture.h"

using namespace image;

namespace {

template <class Cell>
std::string BytesOf(const Grid<Cell>& g) {
  return std::to_string(g.columns) + "x" + std::to_string(g.rows) + ":" +
         std::string(reinterpret_cast<const char*>(g.cells.data()), g.cells.size() * sizeof(Cell));
}

std::string Snapshot(const State& s) {
  return BytesOf(s.pixelGrid) + "|" + BytesOf(s.previewGrid) + "|" + std::to_string(s.loadedWidthPx) + "x" +
         std::to_string(s.loadedHeightPx) + "|" + std::to_string(s.imageWidthPx) + "x" + std::to_string(s.imageHeightPx);
}

// R, G, B, A plus the spare bytes: ramps and grain inside a frame that is
// transparent (or white when `opaque`), off centre so a crop shows its side.
std::vector<std::uint8_t> FramedPicture(int w, int h, bool opaque) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 5, 0);
  std::uint32_t noise = 3;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = px.data() + 4 * (static_cast<std::size_t>(y) * w + x);
      noise = noise * 1664525u + 1013904223u;
      const bool inside = x >= 7 && x < w - 19 && y >= 11 && y < h - 5;
      if (!inside) {
        p[0] = p[1] = p[2] = 255;
        p[3] = opaque ? 255 : 0;
        continue;
      }
      p[0] = static_cast<std::uint8_t>(x * 3);
      p[1] = static_cast<std::uint8_t>(y * 5 + (noise >> 29));
      p[2] = static_cast<std::uint8_t>((x * y) >> 2);
      p[3] = opaque ? 255 : static_cast<std::uint8_t>(60 + (noise >> 25)); // 60 to 187: some print, some not
    }
  }
  return px;
}

class GridsHoldPictureTest : public ::testing::Test {
protected:
  imagetest::ProfileFolders folders;
};

TEST_F(GridsHoldPictureTest, RefillsAndCropFromTheGridsEqualThoseFromThePicture) {
  std::string error;
  const ColourTransform transform = ColourTransform::Open({}, true, error);
  ASSERT_TRUE(transform) << error;
  for (bool opaque : {false, true}) {
    SCOPED_TRACE(opaque ? "opaque picture" : "picture with transparency");
    State kept;
    shell::PageGeometry keptPage;
    kept.imagePixels = FramedPicture(61, 43, opaque);
    PrepareInputs in = imagetest::DefaultInputs();
    PrepareLoadedImage(kept, keptPage, {61, 43, 300, 300, 1}, in, transform);
    State released = kept;
    shell::PageGeometry releasedPage = keptPage;
    ReleaseImagePixels(released);
    ASSERT_TRUE(released.imagePixels.empty());
    ASSERT_FALSE(kept.imagePixels.empty());

    const ToneCurveTables tables = image::testing::IdentityTables();
    const auto print = [&tables](State& s, bool rotate) { // writes the opacity rule into PixelGrid
      SeparationSettings settings = image::testing::NeutralSettings();
      settings.rotate = rotate;
      const PatternMask mask;
      PrintRaster raster;
      BuildPrintPlanes(settings, {&s.pixelGrid, s.imageWidthPx, s.imageHeightPx, &tables, &mask}, raster);
    };
    const auto both = [&](const auto& step) {
      step(kept, keptPage);
      step(released, releasedPage);
      EXPECT_TRUE(Snapshot(kept) == Snapshot(released));
    };
    for (int turn = 0; turn < 8; ++turn) {
      SCOPED_TRACE(turn);
      GridFillInputs fill;
      fill.mirror = turn & 1;
      fill.flip = turn & 2;
      fill.rotate = turn & 4;
      fill.printableWidthPt = fill.printableHeightPt = 1e6f;
      both([&](State& s, shell::PageGeometry& page) { FillImageGrids(s, page, fill); });
      both([&](State& s, shell::PageGeometry&) { print(s, fill.rotate); });
      if (turn == 2 || turn == 5) { // crop grids in either column order; later fills turn them round
        CropInputs crop;
        crop.unit = "M";
        const CropResult fromPicture = CropImageToContent(kept, keptPage, crop);
        const CropResult fromGrids = CropImageToContent(released, releasedPage, crop);
        EXPECT_EQ(fromGrids.cropped, fromPicture.cropped);
        EXPECT_EQ(fromGrids.xSizeText, fromPicture.xSizeText);
        EXPECT_EQ(fromGrids.ySizeText, fromPicture.ySizeText);
        EXPECT_EQ(released.loadedWidthPx, kept.loadedWidthPx);
        EXPECT_EQ(released.loadedHeightPx, kept.loadedHeightPx);
        if (!opaque) {
          EXPECT_EQ(released.loadedWidthPx, 61 - 7 - 19 + 4); // the content and a margin of 2
        }
      }
    }
  }
}

// A load converts straight into the grids and never keeps the converted
// picture; its grids, sizes and flags are those of converting the picture
// first and filling from it, for every opacity rule and orientation.
TEST_F(GridsHoldPictureTest, ConvertingStraightIntoTheGridsFillsTheSameCells) {
  std::string error;
  const ColourTransform transform = ColourTransform::Open({}, true, error);
  ASSERT_TRUE(transform) << error;
  struct Case {
    const char* name;
    bool opaque, removal, mirror, flip, turned;
  };
  const Case cases[] = {
      {"transparency kept", false, false, false, false, false},
      {"opaque, all A 255", true, false, true, false, false},
      {"opaque, background removed", true, true, false, true, false},
      {"flipped and mirrored", true, false, true, true, false},
      {"turned to fit", false, false, false, false, true},
      {"turned and mirrored, background removed", true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrepareInputs in = imagetest::DefaultInputs();
    in.backgroundRemovalRequested = c.removal;
    in.mirror = c.mirror;
    in.flip = c.flip;
    if (c.turned) { // 14.6 x 10.3 points fit only across
      in.printableWidthPt = 12;
      in.printableHeightPt = 20;
    }
    State kept, direct;
    shell::PageGeometry keptPage, directPage;
    kept.imagePixels = FramedPicture(61, 43, c.opaque);
    if (c.opaque) { // still opaque (no A below 50), but the A bytes differ until the rule sets them
      for (std::size_t i = 0; i < 61 * 43; ++i) kept.imagePixels[4 * i + 3] = std::uint8_t(50 + i * 7 % 206);
    }
    direct.imagePixels = kept.imagePixels;
    const PrepareOutputs keptOut = PrepareLoadedImage(kept, keptPage, {61, 43, 300, 300, 2}, in, transform);
    const PrepareOutputs directOut =
        PrepareLoadedImage(direct, directPage, {61, 43, 300, 300, 2}, in, transform, PixelsAfterPrepare::GivenBack);
    ReleaseImagePixels(kept);
    EXPECT_TRUE(direct.imagePixels.empty());
    EXPECT_TRUE(direct.gridsHoldPicture);
    EXPECT_EQ(directOut.rotateChecked, c.turned);
    EXPECT_EQ(directOut.rotateChecked, keptOut.rotateChecked);
    EXPECT_EQ(direct.imageOpaque, kept.imageOpaque);
    EXPECT_EQ(direct.gridsReversed, kept.gridsReversed);
    EXPECT_TRUE(Snapshot(direct) == Snapshot(kept));
    EXPECT_EQ(directPage.printWidthPt, keptPage.printWidthPt);
    EXPECT_EQ(directPage.printHeightPt, keptPage.printHeightPt);
  }
}

} // namespace
