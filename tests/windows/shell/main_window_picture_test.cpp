// A picture of the main window as it is painted offscreen, saved as PNG
// ($QLM_SCREENSHOT names the file; otherwise it goes to the test's temporary
// folder) and checked where the page preview and the swatches must show.
#include "main_window_fixture.h"
#include "main_window_scenarios.h"

#include <IL/il.h>

#include <cstdlib>
#include <vector>

#include "windows/shell/window/main_window_ids.h"
#include "ui/controls.h"

using shelltest::MainWindowTest;

namespace {

bool SavePng(const raster::BitmapBits& bits, const std::string& path) {
  ilInit();
  ILuint name = 0;
  ilGenImages(1, &name);
  ilBindImage(name);
  // DevIL keeps rows from the bottom; the window's come from the top.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(bits.PixelBytes());
  for (int y = bits.Height() - 1; y >= 0; --y) bytes.insert(bytes.end(), bits.Row(y), bits.Row(y) + bits.Stride());
  for (std::size_t i = 3; i < bytes.size(); i += 4) bytes[i] = 255;
  bool ok = ilTexImage(bits.Width(), bits.Height(), 1, 4, IL_BGRA, IL_UNSIGNED_BYTE, bytes.data());
  ilEnable(IL_FILE_OVERWRITE);
  ok = ok && ilSave(IL_PNG, path.c_str());
  ilDeleteImages(1, &name);
  return ok;
}

} // namespace

TEST_F(MainWindowTest, PictureOfTheWindow) {
  raster::BitmapBits shot;
  ui::Rect preview;
  RunMainWindow([&](ui::Dialog d) {
    ui::processEvents();
    shot = ui::script::grabClient(d);
    preview = ui::rect(d, shell::PreviewGraphic);
  });
  ASSERT_FALSE(shot.Empty());
  EXPECT_GE(shot.Width(), 1008);
  EXPECT_GE(shot.Height(), 440);
  // The empty page fills the preview's top left; the checkerboard shows
  // beside it (the page picture is 6 pixels narrower than the control).
  const raster::Bgra page = shot.Pixel(preview.x + 100, preview.y + 100);
  EXPECT_EQ(page.r, 255);
  EXPECT_EQ(page.g, 255);
  EXPECT_EQ(page.b, 255);
  // The black swatch (row 15).
  const raster::Bgra black = shot.Pixel(682, 4 + 21 * 15 + 10);
  EXPECT_LT(int{black.r} + black.g + black.b, 60);

  const char* wanted = std::getenv("QLM_SCREENSHOT");
  const std::string path = wanted ? wanted : (folders.root() / "main_window.png").string();
  EXPECT_TRUE(SavePng(shot, path)) << path;
}

// The working window: a picture dropped on the preview, laid out 2 x 2.
TEST_F(MainWindowTest, PictureOfTheWindowWithFourCopies) {
  shelltest::InstallProfiles(folders.program());
  const auto file = folders.root() / "halves.bmp";
  shelltest::WriteTestBmp(file, 400, 300, 150);
  raster::BitmapBits shot;
  ui::Rect preview;
  std::string caption;
  RunMainWindow([&](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, file));
    for (int id : {shell::XCopyEdit, shell::YCopyEdit}) {
      ASSERT_TRUE(ui::user::typeText(d, id, "2"));
      ASSERT_TRUE(ui::user::pressEnter(d));
    }
    ui::processEvents();
    caption = ui::caption(d);
    shot = ui::script::grabClient(d);
    preview = ui::rect(d, shell::PreviewGraphic);
  });
  ASSERT_FALSE(shot.Empty());
  EXPECT_NE(caption.find("halves.bmp"), std::string::npos);
  // Both columns and both rows of copies show the picture's red half.
  int redLeft = 0, redRight = 0, redTop = 0, redBottom = 0;
  for (int y = preview.y; y < preview.y + preview.h; ++y) {
    for (int x = preview.x; x < preview.x + preview.w; ++x) {
      const raster::Bgra p = shot.Pixel(x, y);
      if (!(p.r > 150 && p.g < 110 && p.b < 110)) continue;
      (x < preview.x + preview.w / 2 ? redLeft : redRight)++;
      (y < preview.y + preview.h / 2 ? redTop : redBottom)++;
    }
  }
  EXPECT_GT(redLeft, 500);
  EXPECT_GT(redRight, 500);
  EXPECT_GT(redTop, 500);
  EXPECT_GT(redBottom, 500);
  const char* wanted = std::getenv("QLM_SCREENSHOT_COPIES");
  const std::string path = wanted ? wanted : (folders.root() / "main_window_copies.png").string();
  EXPECT_TRUE(SavePng(shot, path)) << path;
}
