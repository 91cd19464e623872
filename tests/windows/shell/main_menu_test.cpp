// The menu bar: its four menus, the recent entries and their shortening, the
// Load Settings submenu, the help items and the greyed items.
#include "main_window_fixture.h"

#include <fstream>

#include "windows/shell/window/main_menu.h"
#include "windows/shell/window/main_menu_ids.h"
#include "ui/menu.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

// Collects the texts of one level only, in menu order; the items of popups are not included.
std::vector<std::string> TextsOf(const std::vector<ui::MenuItem>& items) {
  std::vector<std::string> out;
  for (const auto& i : items) out.push_back(i.text);
  return out;
}

// Searches depth first through popups and returns the first command item with that id, or nullptr.
// The pointer points into `items`, so it is valid only while that vector lives.
const ui::MenuItem* FindCommand(const std::vector<ui::MenuItem>& items, int command) {
  for (const auto& i : items) {
    if (i.kind == ui::MenuItem::Kind::Command && i.command == command) return &i;
    if (const auto* inner = FindCommand(i.items, command)) return inner;
  }
  return nullptr;
}

} // namespace

// Text of up to 35 characters, after trimming the spaces around it, is shown unchanged. Longer
// text keeps its first 3 characters, then "...", then its last 32, so 3 + 3 + 32 = 38. Text of
// spaces only gives an empty string.
TEST_F(MainWindowTest, RecentEntriesAreShortenedAroundTheMiddle) {
  const std::string path43 = "C:\\Users\\someone\\Pictures\\transfers\\cat.png";
  ASSERT_EQ(path43.size(), 43u);
  // 43 characters: "C:\" then "..." then the last 32, "meone\Pictures\transfers\cat.png".
  EXPECT_EQ(RecentEntryText(path43), "C:\\...meone\\Pictures\\transfers\\cat.png");
  EXPECT_EQ(RecentEntryText(path43).size(), 38u);
  const std::string path35(35, 'p');
  EXPECT_EQ(RecentEntryText("  " + path35 + "   "), path35);
  EXPECT_EQ(RecentEntryText(std::string(36, 'q')), "qqq..." + std::string(32, 'q'));
  EXPECT_EQ(RecentEntryText("   "), "");
}

TEST_F(MainWindowTest, FileMenuEndsWithTheFilledRecentEntries) {
  // Empty and blank entries are left out, but each kept entry keeps the command of its slot: the
  // third slot gives CmdRecentFile3, not CmdRecentFile2.
  const RecentFiles recent = {"/pictures/one.png", "", "/pictures/three.png", "  ", "", ""};
  const auto bar = MainMenuBar(recent, "C711WT", false);
  ASSERT_EQ(bar.size(), 4u);
  EXPECT_EQ(TextsOf(bar), (std::vector<std::string>{"&File", "&Tools", "&Utility", "&Help"}));
  const auto& file = bar[0].items;
  EXPECT_EQ(TextsOf(file), (std::vector<std::string>{"&Open File", "&Print\tCtrl+P", "Print Margins",
                                                      "Print Blank page", "&Exit\tAlt+F4", "/pictures/one.png",
                                                      "/pictures/three.png"}));
  EXPECT_EQ(file[5].command, CmdRecentFile1);
  EXPECT_EQ(file[6].command, CmdRecentFile3);
}

TEST_F(MainWindowTest, ToolsAndUtilityMenus) {
  const auto bar = MainMenuBar({}, "Pro9420WT", false);
  EXPECT_EQ(TextsOf(bar[1].items),
            (std::vector<std::string>{"&Jpeg Settings", "Black Removal", "Preset Profiles", "&Colour Dialog",
                                      "Custom Paper Size", "Units Settings", "Pattern Print Setup",
                                      "&Save Settings", "&Load Settings", "&Load Defaults"}));
  // Preset Profiles is a popup two levels deep, with the ICC items under Select Profile.
  const ui::MenuItem& profiles = bar[1].items[2];
  ASSERT_EQ(profiles.kind, ui::MenuItem::Kind::Popup);
  EXPECT_EQ(TextsOf(profiles.items), (std::vector<std::string>{"Default", "Select Profile"}));
  EXPECT_EQ(TextsOf(profiles.items[1].items),
            (std::vector<std::string>{"ICC Profile &Input", "ICC Profile &Output"}));
  EXPECT_EQ(bar[1].items[8].kind, ui::MenuItem::Kind::Command); // no built-in settings files
  EXPECT_EQ(bar[1].items[8].command, CmdLoadSettings);

  EXPECT_EQ(TextsOf(bar[2].items),
            (std::vector<std::string>{"Printer Mode", "Pro8432 Toner order", "Statistics Setup", "Language"}));
  EXPECT_TRUE(FindCommand(bar, CmdTonerOrder)->greyed);
  // Only the model Pro8432WT ungreys Toner Order. The temporary bar lives until the end of the
  // full expression, so `->greyed` reads it in time.
  EXPECT_FALSE(FindCommand(MainMenuBar({}, "Pro8432WT", false), CmdTonerOrder)->greyed);
  EXPECT_FALSE(FindCommand(bar, CmdPrint)->greyed); // the window greys it after building
}

TEST_F(MainWindowTest, LoadSettingsBecomesASubmenuWithBuiltInFiles) {
  // Only a file with the .BCFG extension counts as a built-in settings file; a .txt file in the
  // same folder does not.
  EXPECT_FALSE(HasBuiltInSettingsFiles());
  std::ofstream(folders.common() / "notes.txt") << "x";
  EXPECT_FALSE(HasBuiltInSettingsFiles());
  std::ofstream(folders.common() / "WhiteFirstPhoto.BCFG") << "[Active]\n";
  EXPECT_TRUE(HasBuiltInSettingsFiles());

  // The third argument turns Load Settings from a plain command into a popup of two items.
  const auto bar = MainMenuBar({}, "C711WT", true);
  const ui::MenuItem& load = bar[1].items[8];
  ASSERT_EQ(load.kind, ui::MenuItem::Kind::Popup);
  EXPECT_EQ(load.text, "&Load Settings");
  ASSERT_EQ(load.items.size(), 2u);
  EXPECT_EQ(load.items[0].command, CmdLoadSettings);
  EXPECT_EQ(load.items[1].text, "Built in BCFG Files");
  EXPECT_EQ(load.items[1].command, CmdLoadBuiltInSettings);
}

// Help items appear only when language texts 300 and 299 are set, placed in that order before
// About.
TEST_F(MainWindowTest, HelpItemsOnlyWithTheirTexts) {
  EXPECT_EQ(TextsOf(MainMenuBar({}, "C711WT", false)[3].items), (std::vector<std::string>{"&About"}));
  LanguageTexts()[300] = "User guide";
  LanguageTexts()[299] = "Help file";
  const auto help = MainMenuBar({}, "C711WT", false)[3].items;
  EXPECT_EQ(TextsOf(help), (std::vector<std::string>{"User guide", "Help file", "&About"}));
  EXPECT_EQ(help[0].command, CmdHelpDocument1);
  EXPECT_EQ(help[1].command, CmdHelpFile);
}

TEST_F(MainWindowTest, RecentFilesUpdateRebuildsTheWindowMenu) {
  RunMainWindow([](ui::Dialog d) {
    EXPECT_FALSE(ui::hasMenuItem(d, CmdRecentFile1));
    UpdateRecentFilesAndMenu("/pictures/a-rather-long-folder-name/and-a-file.png");
    // 52 characters are shortened to "/pi", then "...", then the last 32,
    // "-long-folder-name/and-a-file.png".
    EXPECT_EQ(ui::menuItemText(d, CmdRecentFile1), "/pi...-long-folder-name/and-a-file.png");
    // A rebuilt bar starts with Print offered until the timer says otherwise.
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdPrint));
  });
}
