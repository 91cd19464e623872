// A paper change never leaves margins that leave no printable area. With the
// two media that keep their margins, or a settings file without margins,
// the margins in force stay over a paper change: a paper the user chooses
// is refused when they leave no room on it (the paper, tray and margins
// stay), and a paper that has to change all the same takes the default
// margins. Each path says so once, with the same words.
#include "main_window_fixture.h"

#include <fstream>

#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/media_presets.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_file_loaders.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/timers.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;

namespace {

// The custom dialog's control ids, in creation order from 1.
enum { WidthEdit = 1, HeightEdit = 4, NameEdit = 6, DeleteButton = 7, PaperList = 8, SaveButton = 10, ExitButton = 11 };

enum class Path {
  PaperList,    // the user chooses `paper` in the main window's list
  SettingsFile, // a settings file names `paper` and no margins
  CustomSave,   // the custom dialog saves the shown paper again as 200 x 400 mm
  CustomDelete, // the custom dialog deletes the shown paper
};

class PaperChangeMargins : public shelltest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    UsePrinters(shelltest::ThreePrinters(), "Pro9420WT");
    CustomPaperMargins() = {};
  }
  void TearDown() override {
    CustomPaperMargins() = {};
    MainWindowTest::TearDown();
  }

  static void Select(ui::Dialog d, int id, const std::string& item) {
    const int index = FindPaperItem(d, id, item);
    ASSERT_GE(index, 0) << item;
    ASSERT_TRUE(ui::user::selectItem(d, id, index)) << item;
  }

  void Change(ui::Dialog d, Path path, const std::string& paper) {
    switch (path) {
    case Path::PaperList: Select(d, PaperSizeCombo, paper); return;
    case Path::SettingsFile: {
      const auto file = folders.root() / "paper.bcfg";
      std::ofstream(file, std::ios::binary) << "[Active]\r\nPaperSize=" << paper << "\r\n";
      ui::script::onNextFileDialog(file.string());
      HandleMenuCommand(d, CmdLoadSettings);
      return;
    }
    case Path::CustomSave:
    case Path::CustomDelete:
      ui::script::onNextModal([path, paper](ui::Dialog dlg) {
        ui::setTimer(dlg, 9999, 5000); // a run that hangs ends instead
        if (path == Path::CustomSave) {
          ui::user::typeText(dlg, WidthEdit, "200");
          ui::user::typeText(dlg, HeightEdit, "400");
          ui::user::typeText(dlg, NameEdit, paper);
          ui::user::click(dlg, SaveButton);
        } else {
          ui::user::selectItem(dlg, PaperList, FindPaperItem(dlg, PaperList, paper));
          ui::user::click(dlg, DeleteButton);
        }
        ui::user::click(dlg, ExitButton);
      });
      HandleMenuCommand(d, CmdCustomPaperSize);
      return;
    }
  }
};

TEST_F(PaperChangeMargins, MarginsInForceAreCheckedOnEveryPaperChange) {
  const struct {
    const char* what;
    int medium;
    const char* before; // the paper shown first
    const char* side;   // left and right margin stored then, in hundredths
    Path path;
    const char* paper;
    const char* shown; // afterwards
    int width, height;
    const char* sideAfter;
    bool trayLocked;
    std::vector<std::string> messages;
  } cases[] = {
      {"list, ZUP Special 2", kTextZupSpecial2, "A4", "15000", Path::PaperList, "A6 SEF", "A4", 595, 842, "15000",
       false, {RefusedPaperLine("A6 SEF")}},
      {"list, hot-stamp foil", kTextHotStampFoil, "A4", "15000", Path::PaperList, "A6 SEF", "A4", 595, 842, "15000",
       false, {RefusedPaperLine("A6 SEF")}},
      {"list, custom paper", kTextZupSpecial2, "A5 SEF", "15000", Path::PaperList, "Label", "A5 SEF", 420, 595,
       "15000", false, {RefusedPaperLine("Label")}},
      // The record's own margins are refused and the kept ones leave no room
      // either: the paper is refused, told once.
      {"list, custom paper with unusable margins", kTextZupSpecial2, "A4", "15000", Path::PaperList, "Tight", "A4",
       595, 842, "15000", false, {RefusedPaperLine("Tight")}},
      {"list, margins that fit", kTextZupSpecial2, "A4", "10000", Path::PaperList, "A6 SEF", "A6 SEF", 297, 420,
       "10000", true, {}},
      {"list, record margins refused, kept ones fit", kTextZupSpecial2, "A4", "10000", Path::PaperList, "Tight",
       "Tight", 284, 567, "10000", false, {UnusableCustomMarginsText("Tight")}},
      {"list, record margins that fit", kTextZupSpecial2, "A4", "15000", Path::PaperList, "Own", "Own", 284, 567,
       "2000", false, {}},
      {"settings file", kTextZupSpecial2, "A4", "15000", Path::SettingsFile, "A6 SEF", "A4", 595, 842, "15000", false,
       {RefusedSettingsText(folders.root() / "paper.bcfg", {RefusedPaperLine("A6 SEF")})}},
      // The paper shown cannot stay: its record now holds a narrower paper,
      // or none. The default margins give way.
      {"custom dialog saves the shown paper smaller", kTextZupSpecial2, "Wide", "30000", Path::CustomSave, "Wide",
       "Wide", 567, 1134, "1296", true, {DefaultMarginsOnPaperLine("Wide")}},
      {"custom dialog deletes the shown paper", kTextHotStampFoil, "Wide", "32000", Path::CustomDelete, "Wide", "A4",
       595, 842, "1296", false, {DefaultMarginsOnPaperLine("A4")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(UserIniFile());
    WriteUserSetting("Active", "Unit", "M");
    SaveCustomPaper({"Label", 283.5, 567, "0", 0, 0, 0, 0});
    SaveCustomPaper({"Tight", 283.5, 567, "0", 20, 142, 142, 20}); // leaves no width
    SaveCustomPaper({"Own", 283.5, 567, "0", 20, 20, 20, 20});
    SaveCustomPaper({"Wide", 800, 1000, "5", 0, 0, 0, 0});
    RunMainWindow([&](ui::Dialog d) {
      Select(d, MediaTypeCombo, Text(c.medium));
      Select(d, PaperSizeCombo, c.before);
      ui::enable(d, TrayCombo, true);
      ui::setSelection(d, TrayCombo, 0);
      WriteUserSetting("Active", "Left Margin", c.side);
      WriteUserSetting("Active", "Right Margin", c.side);
      FollowStoredMargins(d);
      ui::script::reset();

      Change(d, c.path, c.paper);

      EXPECT_EQ(ui::text(d, PaperSizeCombo), c.shown);
      EXPECT_EQ(Page().paperWidthPt, c.width);
      EXPECT_EQ(Page().paperHeightPt, c.height);
      EXPECT_EQ(ReadUserSetting("Active", "Left Margin"), c.sideAfter);
      EXPECT_EQ(ReadUserSetting("Active", "Right Margin"), c.sideAfter);
      EXPECT_EQ(!ui::isEnabled(d, TrayCombo), c.trayLocked);
      const StoredMargins m = ReadStoredMargins();
      EXPECT_GT(Page().printableWidthPt, 0);
      EXPECT_GT(Page().printableHeightPt, 0);
      EXPECT_FLOAT_EQ(Page().printableWidthPt, static_cast<float>(c.width) - m.left - m.right);
      EXPECT_FLOAT_EQ(Page().printableHeightPt, static_cast<float>(c.height) - m.top - m.bottom);
      std::vector<std::string> shown;
      for (const auto& message : ui::script::shownMessages()) shown.push_back(message.text);
      EXPECT_EQ(shown, c.messages);

      // A refused choice leaves the list on the paper the page holds: the
      // next refusal gives back that same paper.
      if (c.path == Path::PaperList && std::string(c.shown) != c.paper) {
        ui::script::reset();
        Change(d, c.path, c.paper);
        EXPECT_EQ(ui::text(d, PaperSizeCombo), c.shown);
        EXPECT_EQ(Page().paperWidthPt, c.width);
      }
    });
  }
}

} // namespace
