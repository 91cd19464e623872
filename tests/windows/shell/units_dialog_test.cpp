// The Units dialog: the option of the stored unit, and each click storing
// its code at once (there is no cancel).
#include "main_window_fixture.h"

#include "shell/settings/settings_storage.h"
#include "ui/controls.h"
#include "windows/shell/dialogs/units_dialog.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

constexpr int kOptions[] = {UnitsMillimetresOption, UnitsCentimetresOption, UnitsInchesOption};

} // namespace

TEST_F(MainWindowTest, UnitsDialogControlsAndTheStoredUnit) {
  struct Row {
    int id;
    const char* text;
    ui::Rect r;
  };
  const Row rows[] = {
      {UnitsPromptLabel, "Select Prefered Measurement Units", {6, 14, 320, 22}},
      {UnitsMillimetresOption, "Millimetres", {20, 50, 150, 30}},
      {UnitsCentimetresOption, "Centimetres", {20, 80, 150, 30}},
      {UnitsInchesOption, "Inches", {20, 110, 150, 30}},
      {UnitsOkButton, "OK", {180, 110, 130, 30}},
  };
  const std::pair<const char*, int> marked[] = {
      {"M", UnitsMillimetresOption}, {"C", UnitsCentimetresOption}, {"I", UnitsInchesOption},
      // Any other text is the millimetres that the window and every other
      // dialog count in, and stays stored until an option is clicked.
      {"X", UnitsMillimetresOption}, {"", UnitsMillimetresOption}, {"m", UnitsMillimetresOption},
      {"MM", UnitsMillimetresOption}};
  for (const auto& [stored, option] : marked) {
    SCOPED_TRACE(stored);
    WriteUserSetting("Active", "Unit", stored);
    OnNextMainWindow([&](ui::Dialog d) {
      EXPECT_EQ(ui::caption(d), "Unit Settings");
      EXPECT_EQ(ui::clientSize(d), (ui::Size{324, 160}));
      for (const Row& r : rows) {
        EXPECT_EQ(ui::text(d, r.id), r.text) << r.id;
        EXPECT_EQ(ui::rect(d, r.id), r.r) << r.id;
      }
      for (int id : kOptions) EXPECT_EQ(ui::isChecked(d, id), id == option) << id;
      ui::user::click(d, UnitsOkButton);
      EXPECT_FALSE(ui::isAlive(d));
    });
    ShowUnitsDialog({});
    EXPECT_EQ(ReadUserSetting("Active", "Unit"), stored); // opening and OK write nothing
  }
}

TEST_F(MainWindowTest, UnitsDialogStoresTheLastOptionClicked) {
  struct Case {
    const char* stored;
    std::vector<int> clicks;
    bool closeBox; // else OK
    const char* expected;
  };
  const Case cases[] = {
      {"M", {UnitsInchesOption, UnitsMillimetresOption}, false, "M"},
      {"M", {UnitsInchesOption}, false, "I"},
      {"I", {UnitsCentimetresOption}, true, "C"}, // no cancel: the close box keeps it
      {"X", {}, false, "X"},
  };
  for (const Case& c : cases) {
    WriteUserSetting("Active", "Unit", c.stored);
    OnNextMainWindow([&](ui::Dialog d) {
      for (int id : c.clicks) {
        ASSERT_TRUE(ui::user::click(d, id));
        EXPECT_EQ(ReadUserSetting("Active", "Unit"), UnitCodeOf(id)); // at once
      }
      if (c.closeBox) ui::user::closeBox(d);
      else ui::user::click(d, UnitsOkButton);
    });
    ShowUnitsDialog({});
    EXPECT_EQ(ReadUserSetting("Active", "Unit"), c.expected) << c.stored;
  }
}

// The menu command shows the chosen unit in the main window once the dialog
// has closed.
TEST_F(MainWindowTest, UnitsMenuCommandShowsTheChosenUnit) {
  WriteUserSetting("Active", "Unit", "M");
  RunMainWindow([](ui::Dialog main) {
    OnNextMainWindow([](ui::Dialog d) {
      ui::user::click(d, UnitsInchesOption);
      ui::user::click(d, UnitsOkButton);
    });
    ASSERT_TRUE(ui::user::menuCommand(main, CmdUnits));
    EXPECT_EQ(ui::text(main, UnitLabel), "Inch");
  });
}
