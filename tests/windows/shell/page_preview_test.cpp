#include "windows/shell/page_setup/page_preview.h"

#include "page_preview_fixture.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"
#include "windows/shell/page_setup/copy_spinners.h"
#include "windows/shell/page_setup/fit_to_page.h"

#include "raster/draw.h"

namespace pagetest {
namespace {

using raster::Bgra;
using raster::BitmapBits;

class PagePreview : public PageWindowTest {
protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    WriteDefaultMargins();
    SetPrintableArea(ReadStoredMargins());
  }
  BitmapBits Shown() { return ui::picture(d, PreviewGraphic); }
};

TEST_F(PagePreview, NothingHappensWithoutAnImage) {
  ui::setWindowSlot(d, TileGapXPtSlot, 77);
  DrawPagePreview(d);
  EXPECT_EQ(ui::windowSlot(d, TileGapXPtSlot), 77);
  EXPECT_EQ(ui::text(d, XCopyEdit), "1");
}

TEST_F(PagePreview, PublishesTheLayoutAndWritesTheCopyFields) {
  LoadFlatImage(600, 900); // 144 x 216 points
  ui::setText(d, XCopyEdit, "2");
  ui::setText(d, YCopyEdit, "2");
  ui::setChecked(d, OptimalLayoutCheck, true);
  DrawPagePreview(d);
  EXPECT_EQ(ui::text(d, XCopyEdit), " 2");
  EXPECT_EQ(ui::text(d, TotalCopiesEdit), " 4");
  EXPECT_EQ(ui::windowSlot(d, TileGapXPtSlot), 2); // 1 mm at 304 pixels for 595 points
  EXPECT_EQ(Page().tileGapXPt, 2);
  EXPECT_GT(ui::windowSlot(d, ImageOffsetXPtSlot), 12);
  EXPECT_EQ(ui::text(d, DpiEdit), "300.00");
  EXPECT_EQ(ui::text(d, ZoomEdit), "100.0%");
  const BitmapBits shown = Shown();
  EXPECT_EQ(shown.Width(), 310);
  EXPECT_EQ(shown.Pixel(305, 200), raster::Rgb(128, 128, 128)); // beyond the page
  EXPECT_EQ(shown.Pixel(0, 0), raster::Rgb(0, 0, 0));           // page frame
}

TEST_F(PagePreview, AutomaticTileFillsTheAreaAndOverwritesTheCounts) {
  LoadFlatImage(300, 300); // 72 x 72 points
  ui::setChecked(d, AutoTileCheck, true);
  ui::setText(d, XCopyEdit, "1");
  DrawPagePreview(d);
  // Page 304 px for 595 pt: a copy is 36 px, the area 304 - 6 - 6 = 292 px.
  EXPECT_EQ(ui::text(d, XCopyEdit), " 7");
}

TEST_F(PagePreview, ResolutionTurnsRedBelowFifty) {
  LoadFlatImage(100, 100);
  Page().printWidthPt = 100 / 49.99f * 72;
  DrawPagePreview(d);
  EXPECT_EQ(ui::text(d, DpiEdit), "49.99");
  Page().printWidthPt = 100 / 50.0f * 72;
  DrawPagePreview(d);
  EXPECT_EQ(ui::text(d, DpiEdit), "50.00");
}

TEST_F(PagePreview, BackgroundFollowsPrintWhite) {
  ui::setChecked(d, PrintWhiteCheck, false);
  DrawPagePreview(d);
  EXPECT_EQ(ui::windowSlot(d, PreviewBackgroundIndexSlot), 6);
  EXPECT_EQ(PreviewBackgroundBits().Pixel(8, 0), raster::Rgb(255, 255, 255));
  ui::setChecked(d, PrintWhiteCheck, true);
  DrawPagePreview(d);
  EXPECT_EQ(ui::windowSlot(d, PreviewBackgroundIndexSlot), 17);
  EXPECT_EQ(PreviewBackgroundBits().Pixel(8, 0), raster::Rgb(204, 204, 204));
  ui::setWindowSlot(d, PreviewBackgroundIndexSlot, 3); // a swatch stays
  ui::setChecked(d, PrintWhiteCheck, false);
  DrawPagePreview(d);
  EXPECT_EQ(ui::windowSlot(d, PreviewBackgroundIndexSlot), 3);
}

// A picture printed narrower than one preview pixel is not drawn, but the
// page is: the copy shown before goes, and the layout of the tiny copies is
// published for the print.
TEST_F(PagePreview, ImageSmallerThanAPreviewPixelRedrawsThePageWithoutIt) {
  LoadFlatImage(300, 300); // 72 x 72 points: 36 pixels
  ui::setChecked(d, PrintWhiteCheck, true); // the copies stay opaque
  ui::setText(d, XCopyEdit, "2");
  DrawPagePreview(d);
  // Spread: 292 - 2 x 36 - 1 = 219 spare, 73 a space, gap 74 px = 145 pt.
  EXPECT_EQ(ui::windowSlot(d, TileGapXPtSlot), 145);
  const int x = 6 + 73 + 10, y = 6 + 10; // inside the first copy
  ASSERT_NE(Shown().Pixel(x, y), PreviewBackgroundBits().Pixel(x, y));

  Page().printWidthPt = 0.5f; // under one preview pixel across
  DrawPagePreview(d);
  // No width: 291 spare, 97 a space, gap 98 px = round(595 x 98 / 304) pt.
  EXPECT_EQ(ui::windowSlot(d, TileGapXPtSlot), 192);
  EXPECT_EQ(Page().tileGapXPt, 192);
  EXPECT_EQ(ui::windowSlot(d, ImageOffsetXPtSlot), 202); // round(595 x (6 + 97) / 304)
  EXPECT_EQ(ui::text(d, TotalCopiesEdit), " 2");
  EXPECT_EQ(Shown().Pixel(x, y), PreviewBackgroundBits().Pixel(x, y));
}

TEST_F(PagePreview, PaperWithoutPrintableAreaDrawsWithoutFailing) {
  LoadFlatImage(300, 300);
  WriteUserSetting("Active", "Left Margin", "40000");
  WriteUserSetting("Active", "Right Margin", "40000");
  SetPrintableArea(ReadStoredMargins());
  ui::setChecked(d, AutoTileCheck, true);
  DrawPagePreview(d);
  EXPECT_EQ(ui::text(d, XCopyEdit), " 1");
  FitImageToPage(d); // refuses: nothing to fit into
  EXPECT_FLOAT_EQ(Page().printWidthPt, 72);
  ZoomSpinProc(d, 0);
  XCopySpinProc(d, 0);
  EXPECT_EQ(ui::text(d, XCopyEdit), " 1");
}

// Margins wider than the page give a copy step of zero or less; with large
// typed counts the compose loop used to run for minutes.
TEST_F(PagePreview, MarginsWithoutRoomAndHugeCountsDrawAtOnce) {
  LoadFlatImage(300, 300); // 72 x 72 points
  for (const char* key : {"Left Margin", "Right Margin", "Top Margin", "Bottom Margin"})
    WriteUserSetting("Active", key, "60000");
  ui::setText(d, XCopyEdit, "1000000");
  ui::setText(d, YCopyEdit, "1000000");
  DrawPagePreview(d); // returns: the test would time out otherwise
  EXPECT_EQ(ui::text(d, XCopyEdit), " 1000000");
  EXPECT_EQ(ui::text(d, TotalCopiesEdit), " 1000000000000");
}

} // namespace
} // namespace pagetest
