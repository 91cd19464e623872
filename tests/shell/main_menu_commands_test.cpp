// Menu commands on the real main window that need no picture: the display
// unit after the Units dialog, Print without a picture, Exit.
#include "main_window_fixture.h"

#include "shell/main_menu_commands.h"
#include "shell/main_menu_ids.h"
#include "shell/main_window_ids.h"
#include "shell/page_geometry.h"
#include "shell/settings_storage.h"
#include "ui/controls.h"

using namespace shell;
using shelltest::MainWindowTest;

// Each stored unit letter sets the label and both size fields for a 144 x 100.8 pt print: 144 pt
// is 2 inches, 5.08 cm or 50.8 mm, with three, two and one decimals. The lower-case "i" is not
// taken as inches and falls back to millimetres.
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
      WriteUserSetting("Active", "Unit", c.unit);
      Page().printWidthPt = 144;
      Page().printHeightPt = 100.8f;
      HandleMenuCommand(d, CmdUnits);
      EXPECT_EQ(ui::text(d, UnitLabel), c.label);
      EXPECT_EQ(ui::text(d, XSizeEdit), c.width);
      EXPECT_EQ(ui::text(d, YSizeEdit), c.height);
    }
  });
}

// With no picture loaded, Print leaves the stored printer setting untouched. Exit destroys the
// main window, so isAlive already reports false inside the running callback.
TEST_F(MainWindowTest, PrintWithoutAPictureDoesNothingAndExitCloses) {
  bool closed = false;
  RunMainWindow([&](ui::Dialog d) {
    WriteUserSetting("Active", "Printer", "unchanged");
    HandleMenuCommand(d, CmdPrint);
    EXPECT_EQ(ReadUserSetting("Active", "Printer"), "unchanged");
    HandleMenuCommand(d, CmdExit);
    closed = !ui::isAlive(d);
  });
  EXPECT_TRUE(closed);
}
