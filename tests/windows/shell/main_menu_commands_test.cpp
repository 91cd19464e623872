// Menu commands on the real main window that need no picture: the display
// unit after the Units dialog, Print without a picture, Exit.
#include "main_window_fixture.h"

#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "shell/page_setup/page_geometry.h"
#include "windows/shell/page_setup/page_preview.h"
#include "ui/control_values.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"

using namespace shell;
using shelltest::MainWindowTest;

TEST_F(MainWindowTest, UnitsCommandShowsTheStoredUnit) {
  struct Case {
    const char* unit;
    const char* label;
    const char* width;
    const char* height;
  };
  // 144 x 100.8 points.
  const Case cases[] = {{"I", "Inch", "2.000", "1.400"}, {"C", "cm", "5.08", "3.56"},
                        {"M", "mm", "50.8", "35.6"}, {"i", "mm", "50.8", "35.6"}};
  RunMainWindow([&](ui::Dialog d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.unit);
      // The stored unit is matched with case: lowercase "i" is shown as millimetres, unlike "I".
      WriteUserSetting("Active", "Unit", c.unit);
      // The sizes are set again before every case, so each unit converts the same page. 144 pt /
      // 72 = 2 in = 5.08 cm = 50.8 mm, and 100.8 pt = 1.4 in = 3.556 cm (shown as 3.56) = 35.56 mm
      // (shown as 35.6).
      Page().printWidthPt = 144;
      Page().printHeightPt = 100.8f;
      ui::script::onNextModal([](ui::Dialog units) { ui::closeDialog(units); });
      HandleMenuCommand(d, CmdUnits);
      EXPECT_EQ(ui::text(d, UnitLabel), c.label);
      EXPECT_EQ(ui::text(d, XSizeEdit), c.width);
      EXPECT_EQ(ui::text(d, YSizeEdit), c.height);
    }
  });
}

TEST_F(MainWindowTest, PrintWithoutAPictureDoesNothingAndExitCloses) {
  bool closed = false;
  RunMainWindow([&](ui::Dialog d) {
    WriteUserSetting("Active", "Printer", "unchanged");
    // Without a picture, Print leaves the stored Printer setting untouched. Exit then destroys the
    // window, which is read inside the check.
    HandleMenuCommand(d, CmdPrint);
    EXPECT_EQ(ReadUserSetting("Active", "Printer"), "unchanged");
    HandleMenuCommand(d, CmdExit);
    closed = !ui::isAlive(d);
  });
  EXPECT_TRUE(closed);
}

// A loaded settings file is applied; a checkerboard page follows the paper
// now chosen, a coloured page keeps its bitmap; a cancel changes nothing.
TEST_F(MainWindowTest, SettingsLoadRule) {
  RunMainWindow([&](ui::Dialog d) {
    StartupSettings record{};
    record.unitCode = 2; // inches
    record.whiteDensityPercent = 70;
    const raster::BitmapBits before = PreviewBackgroundBits();
    const int previewWidth = ui::rect(d, PreviewGraphic).w;
    Page().paperWidthPt = 842; // the paper turned
    Page().paperHeightPt = 595;

    // With 0 as the second argument, the record's inch unit is not shown and the background bitmap
    // is unchanged.
    ApplyLoadedSettings(d, 0, record);
    EXPECT_EQ(ui::text(d, UnitLabel), "mm");
    EXPECT_EQ(PreviewBackgroundBits(), before);

    // Background index 5 keeps its bitmap even though the record is now applied and the paper is
    // turned.
    ui::setWindowSlot(d, PreviewBackgroundIndexSlot, 5);
    ApplyLoadedSettings(d, 1, record);
    EXPECT_EQ(ui::text(d, UnitLabel), "Inch");
    EXPECT_EQ(ui::text(d, WhiteDensityValueLabel), " 70%");
    EXPECT_EQ(PreviewBackgroundBits(), before);

    // Index 17 rebuilds the bitmap at the turned paper's preview size. The size comes from 842 x
    // 595 scaled to the preview control's width.
    ui::setWindowSlot(d, PreviewBackgroundIndexSlot, 17);
    ApplyLoadedSettings(d, 1, record);
    const ui::Size turned = PreviewPageSize(842, 595, previewWidth);
    EXPECT_EQ(PreviewBackgroundBits().Width(), turned.w);
    EXPECT_EQ(PreviewBackgroundBits().Height(), turned.h);
  });
}

// Closing the Black Removal dialog leaves its box checked. The Colour dialog shows a caption and
// uses up its scripted action, with none left pending and the window still alive.
TEST_F(MainWindowTest, BlackRemovalAndColourDialogCommands) {
  RunMainWindow([&](ui::Dialog d) {
    ui::script::onNextModal([](ui::Dialog blackRemoval) { ui::closeDialog(blackRemoval); });
    HandleMenuCommand(d, CmdBlackRemoval);
    EXPECT_TRUE(ui::isChecked(d, BlackRemovalCheck));

    std::string shownCaption;
    ui::script::onNextModal([&](ui::Dialog dialog) {
      shownCaption = ui::caption(dialog);
      ui::closeDialog(dialog);
    });
    HandleMenuCommand(d, CmdColourAdjust);
    EXPECT_FALSE(shownCaption.empty());
    EXPECT_EQ(ui::script::pendingModalActions(), 0);
    EXPECT_TRUE(ui::isAlive(d));
  });
}
