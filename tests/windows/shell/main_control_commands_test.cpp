// The control commands of the running main window, the print-state timer
// under a modal dialog, and Rotate with copies set by hand.
#include "main_window_fixture.h"
#include "main_window_scenarios.h"

#include <chrono>
#include <thread>

#include "shell/page_setup/page_geometry.h"
#include "shell/settings/recent_files.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_control_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/start_application.h"

using namespace shell;
using shelltest::InksAt;
using shelltest::MainWindowTest;

namespace {

// Records whether each of the four print entries is enabled: the Print button, the Pattern Print
// button, and the Print and Print Blank Page menu items. The defaulted equality lets one
// expectation compare all four and print them together on failure.
struct PrintOffer {
  bool button, pattern, menuPrint, menuBlank;
  friend bool operator==(const PrintOffer&, const PrintOffer&) = default;
};

// Reads the four entries in the field order of PrintOffer, since the braces fill the fields in
// declaration order.
PrintOffer OfferOf(ui::Dialog d) {
  return {ui::isEnabled(d, PrintButton), ui::isEnabled(d, PatternPrintButton), ui::isMenuItemEnabled(d, CmdPrint),
          ui::isMenuItemEnabled(d, CmdPrintBlankPage)};
}

// Runs the event loop for a while, as a user waiting would.
void WaitFor(std::chrono::milliseconds span) {
  // Sleeping 10 ms between passes stops the loop from spinning while timers still fire. A 1300 ms
  // span makes at most about 130 passes, and the last pass may end a little after the deadline.
  const auto until = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < until) {
    ui::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

} // namespace

// The print offer follows the loaded flag even while another modal loop runs. It first turns on
// because the flag was set, then turns off again after the flag is cleared, all before the child
// closes.
TEST_F(MainWindowTest, TheTimerOffersPrintingWhileAModalDialogIsOpen) {
  RunMainWindow([](ui::Dialog d) {
    // With no picture, all four entries start withheld.
    ASSERT_EQ(OfferOf(d), (PrintOffer{false, false, false, false}));
    // Setting the flag directly, instead of loading a file, leaves the timer as the only thing
    // that can change the offer.
    image::ImageState().imageLoaded = true; // as a load inside the dialog would
    PrintOffer seen{};
    // The child is owned by the main window, so the main window's timer keeps running under the
    // child's modal loop.
    const ui::Dialog child = ui::createDialog(d, "child", {0, 0, 200, 100}, ui::CentreOnOwner);
    // This action runs inside the child's modal loop, so `seen` is taken while that loop runs. The
    // flag is cleared before the child closes, so the check after runModal shows the timer also
    // withdrew the offer under the child.
    ui::script::onNextModal([&](ui::Dialog c) {
      WaitFor(std::chrono::milliseconds(1300));
      seen = OfferOf(d);
      image::ImageState().imageLoaded = false;
      WaitFor(std::chrono::milliseconds(1100));
      ui::closeDialog(c);
    });
    // The handler returns 0 for every message, so only the scripted action closes the child.
    ui::runModal(child, [](ui::Dialog, const ui::Message&) { return 0; });
    EXPECT_EQ(seen, (PrintOffer{true, true, true, true}));
    EXPECT_EQ(OfferOf(d), (PrintOffer{false, false, false, false}));
  });
}

// The swatch index, the alignment code, the auto-tile enabling, the stored tray and Fit to Page
// are checked in turn on one window.
TEST_F(MainWindowTest, SwatchesAlignmentAutoTileTrayAndFit) {
  RunMainWindow([](ui::Dialog d) {
    // Swatch 3 stores index 3 and paints the preview background black, so the channels at (10,10)
    // sum to 0.
    ASSERT_TRUE(ui::user::click(d, SwatchButton(3)));
    EXPECT_EQ(ui::windowSlot(d, PreviewBackgroundIndexSlot), 3);
    const raster::Bgra black = PreviewBackgroundBits().Pixel(10, 10);
    EXPECT_EQ(black.r + black.g + black.b, 0);
    // The same swatch again rebuilds nothing.
    PreviewBackgroundBits().SetPixel(10, 10, {1, 2, 3, 0});
    // The pixel altered to green 2 is a marker: if a second click on the same swatch rebuilt the
    // bitmap, the marker would be overwritten with black.
    ASSERT_TRUE(ui::user::click(d, SwatchButton(3)));
    EXPECT_EQ(PreviewBackgroundBits().Pixel(10, 10).g, 2);

    // The code lives on the centre option's user slot. It reads 0 before any click, but clicking
    // Centre stores 1, so the initial value differs from the one a click gives.
    EXPECT_EQ(ui::userSlot(d, AlignCentreOption, AlignmentCodeSlot), 0);
    ASSERT_TRUE(ui::user::click(d, AlignTopLeftOption));
    EXPECT_EQ(ui::userSlot(d, AlignCentreOption, AlignmentCodeSlot), 4);
    ASSERT_TRUE(ui::user::click(d, AlignBottomRightOption));
    EXPECT_EQ(ui::userSlot(d, AlignCentreOption, AlignmentCodeSlot), 8);
    ASSERT_TRUE(ui::user::click(d, AlignCentreOption));
    EXPECT_EQ(ui::userSlot(d, AlignCentreOption, AlignmentCodeSlot), 1);

    // Auto Tile disables both copy edits, and unchecking it enables them again.
    ASSERT_TRUE(ui::user::click(d, AutoTileCheck));
    EXPECT_FALSE(ui::isEnabled(d, XCopyEdit));
    EXPECT_FALSE(ui::isEnabled(d, YCopyEdit));
    ASSERT_TRUE(ui::user::click(d, AutoTileCheck));
    EXPECT_TRUE(ui::isEnabled(d, XCopyEdit));

    // Selecting the third item stores "Tray 1" under Active/Tray.
    ASSERT_TRUE(ui::user::selectItem(d, TrayCombo, 2));
    EXPECT_EQ(ReadUserSetting("Active", "Tray"), "Tray 1");

    // Fit to Page resets a 3 x 2 layout to 1 x 1.
    ui::setText(d, XCopyEdit, "3");
    ui::setText(d, YCopyEdit, "2");
    ASSERT_TRUE(ui::user::click(d, FitToPageButton));
    EXPECT_EQ(ui::text(d, XCopyEdit), "1");
    EXPECT_EQ(ui::text(d, YCopyEdit), "1");
  });
}

TEST_F(MainWindowTest, BackgroundRemovalWithoutAnImageDoesNothing) {
  // The recent list names a real bitmap first and its folder last. The click still loads nothing:
  // no image, request slot 0, the box unchecked, the caption still "No File" and no message.
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "last.bmp";
  shelltest::WriteTestBmp(picture, 40, 20, 72);
  WriteRecentFiles({picture.string(), "", "", "", "", picture.parent_path().string()});
  RunMainWindow([](ui::Dialog d) {
    ASSERT_TRUE(ui::user::click(d, BackgroundRemovalCheck));
    EXPECT_FALSE(image::ImageState().imageLoaded);
    EXPECT_EQ(ui::windowSlot(d, BackgroundRemovalRequestedSlot), 0);
    EXPECT_FALSE(ui::isChecked(d, BackgroundRemovalCheck)); // the box shows no request
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File");
    EXPECT_TRUE(ui::script::shownMessages().empty());
  });
}

TEST_F(MainWindowTest, RotateWithCopiesSetByHandLaysThemOutAsAutomaticTile) {
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "wide.bmp";
  shelltest::WriteTestBmp(picture, 120, 80, 72); // 120 x 80 points
  RunMainWindow([&picture](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
    ASSERT_FALSE(ui::isChecked(d, AutoTileCheck));
    // The copies are set by hand with Auto Tile off. The total shows " 2" with a leading space.
    ui::setText(d, XCopyEdit, "2");
    ui::setText(d, YCopyEdit, "1");
    DrawPagePreview(d);
    ASSERT_EQ(ui::text(d, TotalCopiesEdit), " 2");

    // Rotate swaps the pixel sizes from 120 x 80 to 80 x 120, and the print width follows at about
    // 80 points.
    ASSERT_TRUE(ui::user::click(d, RotateCheck));
    EXPECT_FALSE(ui::isChecked(d, AutoTileCheck)); // unchecked again afterwards
    EXPECT_EQ(image::ImageState().imageWidthPx, 80);
    EXPECT_EQ(image::ImageState().imageHeightPx, 120);
    EXPECT_NEAR(Page().printWidthPt, 80, 0.5);
    // 80 / 72 x 25.4 = 28.22 mm, shown with one decimal as 28.2.
    EXPECT_EQ(ui::text(d, XSizeEdit), "28.2"); // 80 points in millimetres
    const std::string across = ui::text(d, XCopyEdit), down = ui::text(d, YCopyEdit);

    // What Automatic Tile itself lays out for the turned picture.
    ui::setChecked(d, AutoTileCheck, true);
    DrawPagePreview(d);
    // Checking Auto Tile and redrawing must give exactly the counts Rotate left. The next check
    // makes sure those counts differ from the hand-set 2 x 1, so Rotate really laid them out
    // again.
    EXPECT_EQ(ui::text(d, XCopyEdit), across);
    EXPECT_EQ(ui::text(d, YCopyEdit), down);
    EXPECT_NE(across + "x" + down, " 2x 1");
  });
}

TEST_F(MainWindowTest, FlipReloadsThePictureTurnedAndKeepsTheCropFlag) {
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "flip.bmp";
  shelltest::WriteTestBmp(picture, 40, 20, 72); // red | blue, green bottom row
  RunMainWindow([&picture](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
    ASSERT_EQ(InksAt(0, 0), "MY");
    ASSERT_EQ(InksAt(0, 19), "CY");
    // The Crop flag is set before the Flip to show that the reload keeps it at "1".
    WriteUserSetting("Active", "Crop", "1");

    ASSERT_TRUE(ui::user::click(d, FlipCheck));
    EXPECT_TRUE(image::ImageState().imageLoaded);
    EXPECT_EQ(InksAt(0, 0), "CY");  // the bottom row on top
    EXPECT_EQ(InksAt(0, 1), "CM");  // and the right half on the left
    EXPECT_EQ(InksAt(39, 1), "MY");
    EXPECT_EQ(ReadUserSetting("Active", "Crop"), "1");

    // A second Flip brings back the original top-left ink.
    ASSERT_TRUE(ui::user::click(d, FlipCheck));
    EXPECT_EQ(InksAt(0, 0), "MY");
  });
}

// A new language builds the window again around the picture on screen: its
// boxes show how that picture lies, a turned one included.
TEST_F(MainWindowTest, ARebuiltWindowShowsTheOrientationOfThePicture) {
  // Two rounds: Mirror alone, then Mirror followed by Flip. Each round restarts the window and
  // checks the boxes the rebuilt window shows.
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "flip.bmp";
  shelltest::WriteTestBmp(picture, 40, 20, 72);
  for (const bool flipped : {false, true}) {
    // The image state is cleared each round, so the second run never starts with the first run's
    // picture.
    image::ImageState() = {};
    RunMainWindow([&](ui::Dialog first) {
      ASSERT_TRUE(shelltest::LoadPictureIntoWindow(first, picture));
      ASSERT_TRUE(ui::user::click(first, MirrorCheck));
      if (flipped) {
        ASSERT_TRUE(ui::user::click(first, FlipCheck));
      }
      // Restarting runs a new modal window, and this check is given to it. The first window's
      // check is still on the stack while the second runs.
      OnNextMainWindow([&](ui::Dialog second) {
        EXPECT_TRUE(image::ImageState().imageLoaded);
        // Flip turns the picture by 180 degrees: green on top, blue on the
        // left. Mirror then brings red back to the left.
        const bool upsideDown = InksAt(0, 0) == "CY", blueLeft = InksAt(0, 1) == "CM";
        // Round one is mirrored only: not upside down and blue on the left, so Flip is expected
        // off and Mirror on (true != false). Round two is upside down with red on the left, so
        // both are expected on (false != true).
        EXPECT_EQ(ui::isChecked(second, FlipCheck), upsideDown) << "flipped " << flipped;
        EXPECT_EQ(ui::isChecked(second, MirrorCheck), blueLeft != upsideDown) << "flipped " << flipped;
      });
      RestartMainDialog(first);
    });
  }
}

// The loaded flag is set without a picture. Flip then only clears the flag and shows no message.
TEST_F(MainWindowTest, FlipWithoutAPictureOnlyForgetsThePicture) {
  RunMainWindow([](ui::Dialog d) {
    image::ImageState().imageLoaded = true; // a stale flag under a "No File" caption
    ASSERT_TRUE(ui::user::click(d, FlipCheck));
    EXPECT_FALSE(image::ImageState().imageLoaded);
    EXPECT_TRUE(ui::script::shownMessages().empty());
  });
}

TEST_F(MainWindowTest, BackgroundRemovalReloadsTheCurrentPicture) {
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "keyed.bmp";
  shelltest::WriteTestBmp(picture, 40, 20, 72);
  RunMainWindow([&picture](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
    ASSERT_TRUE(ui::isEnabled(d, BackgroundRemovalCheck));
    ASSERT_TRUE(ui::user::click(d, BackgroundRemovalCheck));
    // A successful click records the request as 1 and keeps a picture loaded.
    EXPECT_EQ(ui::windowSlot(d, BackgroundRemovalRequestedSlot), 1);
    EXPECT_TRUE(image::ImageState().imageLoaded);
    // The colour of the first pixel is the background: red is gone.
    EXPECT_EQ(image::ImageState().pixelGrid.At(0, 0).a, 0);
    // The far pixel of the top row differs in colour from pixel (0,0), so it keeps full alpha.
    EXPECT_EQ(image::ImageState().pixelGrid.At(39, 0).a, 255);
  });
}

namespace {

// Everything a failed reload must leave alone, taken at one moment.
struct WindowPicture {
  // The grids are kept as raw bytes and the preview as a bitmap, so equality catches any change
  // down to a single byte.
  std::string grid, preview, caption, across, down, xSize, ySize, dpi, crop;
  raster::BitmapBits page;
  bool loaded = false, printOffered = false;
  int imageWidth = 0;
  friend bool operator==(const WindowPicture&, const WindowPicture&) = default;
};

// Copies the cells' bytes as they lie in memory, which needs `cells` to be contiguous. The byte
// count is the number of cells times the cell size.
template <class Grid> std::string GridBytes(const Grid& g) {
  return std::string(reinterpret_cast<const char*>(g.cells.data()), g.cells.size() * sizeof(g.cells[0]));
}

// The values must be listed in the order of WindowPicture's fields, because aggregate
// initialisation fills them by position.
WindowPicture PictureOf(ui::Dialog d) {
  const image::State& s = image::ImageState();
  return {GridBytes(s.pixelGrid),        GridBytes(s.previewGrid),   ui::caption(d),
          ui::text(d, XCopyEdit),        ui::text(d, YCopyEdit),     ui::text(d, XSizeEdit),
          ui::text(d, YSizeEdit),        ui::text(d, DpiEdit),       ReadUserSetting("Active", "Crop"),
          ui::picture(d, PreviewGraphic), s.imageLoaded,             ui::isEnabled(d, PrintButton),
          s.imageWidthPx};
}

} // namespace

// The picture's file is gone when Flip or Background Removal loads it again:
// the message shows, the box goes back, and the picture on screen (and so the
// print) stays exactly as it was. Rotate afterwards still turns that picture.
TEST_F(MainWindowTest, FailedReloadLeavesTheBoxAndThePictureAsTheyWere) {
  // Three cases: Flip on an unturned picture, Flip on a turned one, and Background Removal. Each
  // round deletes the file and clicks the box.
  shelltest::InstallProfiles(folders.program());
  struct Case {
    int box;
    bool rotated;
  };
  const Case cases[] = {{FlipCheck, false}, {FlipCheck, true}, {BackgroundRemovalCheck, false}};
  for (const Case& c : cases) {
    // The bitmap is written again each round because the previous round deleted it.
    const auto picture = folders.root() / "gone.bmp";
    shelltest::WriteTestBmp(picture, 40, 20, 72);
    // The script is reset, so messages from an earlier round do not count toward the single
    // message expected.
    ui::script::reset();
    RunMainWindow([&](ui::Dialog d) {
      ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
      if (c.rotated) {
        ASSERT_TRUE(ui::user::click(d, RotateCheck));
      }
      // Two copies across and the Crop flag are set so that any reset by the failed reload would
      // show in the snapshot.
      ui::setText(d, XCopyEdit, "2");
      WriteUserSetting("Active", "Crop", "1");
      DrawPagePreview(d);
      const WindowPicture before = PictureOf(d);
      // The request slot is taken before the click: a failed Background Removal must not change
      // it.
      const int slot = ui::windowSlot(d, BackgroundRemovalRequestedSlot);
      std::filesystem::remove(picture);

      ASSERT_TRUE(ui::user::click(d, c.box));
      // Exactly one message is shown per failed reload.
      EXPECT_EQ(ui::script::shownMessages().size(), 1u) << c.box; // the library's
      EXPECT_FALSE(ui::isChecked(d, c.box)) << c.box;
      EXPECT_EQ(ui::isChecked(d, RotateCheck), c.rotated);
      EXPECT_EQ(ui::windowSlot(d, BackgroundRemovalRequestedSlot), slot);
      EXPECT_TRUE(PictureOf(d) == before) << c.box << " rotated " << c.rotated;
      // The deleted file stays the most recent entry.
      EXPECT_EQ(ReadMostRecentFile(), picture.string());

      // Rotate twice gives back the same picture, not a mirrored one.
      ASSERT_TRUE(ui::user::click(d, RotateCheck));
      ASSERT_TRUE(ui::user::click(d, RotateCheck));
      // The grid is compared with the snapshot taken before the file was deleted. For the rotated
      // case, this is two more turns on top of the first.
      EXPECT_TRUE(GridBytes(image::ImageState().pixelGrid) == before.grid) << c.box;
    });
  }
}

// Exit sent as a user's menu command closes the window.
TEST_F(MainWindowTest, MenuCommandsReachTheMenuHandler) {
  bool ended = false;
  RunMainWindow([&ended](ui::Dialog d) {
    ASSERT_TRUE(ui::user::menuCommand(d, CmdExit));
    // Events are processed so the close takes effect before isAlive is read.
    ui::processEvents();
    ended = !ui::isAlive(d);
  });
  EXPECT_TRUE(ended);
}
