// Every item of the paper list applies the paper of its own name. A custom
// paper cannot take the name of a built-in item (that name is the built-in
// paper wherever a paper is found by its name), and records an earlier
// version stored twice under one name are one item that applies the record
// saved last, on every path that names it.
#include "main_window_fixture.h"

#include <fstream>

#include "platform/ini_file.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/timers.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
namespace fs = std::filesystem;

namespace {

// The custom dialog's control ids, in creation order from 1.
enum { WidthEdit = 1, HeightEdit = 4, NameEdit = 6, DeleteButton = 7, PaperList = 8, SaveButton = 10, ExitButton = 11 };

std::vector<std::string> Items(ui::Dialog d, int id) {
  std::vector<std::string> items;
  for (int i = 0; i < ui::itemCount(d, id); ++i) items.push_back(ui::itemText(d, id, i));
  return items;
}

class CustomPaperNames : public shelltest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    UsePrinters(shelltest::ThreePrinters(), "Pro9420WT");
    WriteUserSetting("Active", "Unit", "M");
    CustomPaperMargins() = {};
  }

  // The custom paper dialog from the menu: `steps`, then Exit.
  static void InCustomDialog(ui::Dialog d, std::function<void(ui::Dialog)> steps) {
    ui::script::onNextModal([steps](ui::Dialog dlg) {
      ui::setTimer(dlg, 9999, 5000); // a run that hangs ends instead
      steps(dlg);
      ui::user::click(dlg, ExitButton);
    });
    HandleMenuCommand(d, CmdCustomPaperSize);
  }
  static void Save(ui::Dialog dlg, const char* widthMm, const char* heightMm, const std::string& name) {
    ui::user::typeText(dlg, WidthEdit, widthMm);
    ui::user::typeText(dlg, HeightEdit, heightMm);
    ui::user::typeText(dlg, NameEdit, name);
    ui::user::click(dlg, SaveButton);
  }
  static void ChooseInList(ui::Dialog d, const std::string& item) {
    ASSERT_TRUE(ui::user::selectItem(d, PaperSizeCombo, FindPaperItem(d, PaperSizeCombo, item))) << item;
  }
  void LoadFileNaming(ui::Dialog d, const std::string& paper) {
    const auto file = folders.root() / "paper.bcfg";
    std::ofstream(file, std::ios::binary) << "[Active]\r\nPaperSize=" << paper << "\r\n";
    ui::script::onNextFileDialog(file.string());
    HandleMenuCommand(d, CmdLoadSettings);
  }
};

// A paper saved as "A4" was listed beside the built-in "A4", and either item
// gave 595 x 842: the saved paper could never be applied.
TEST_F(CustomPaperNames, TheDialogRefusesTheNameOfABuiltInPaper) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {
      {"A4", true},          {"  A6 SEF ", true}, {"A3", true},       {"A4XL 216x420mm", true},
      {"A4 SEF", true},      {"A5 SEF", true},    {"a4", false},      {"A4 sheet", false},
      {"A4XL", false},
  };
  RunMainWindow([&](ui::Dialog d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      const std::vector<std::string> before = Items(d, PaperSizeCombo);
      const std::string stored = ReadUserSetting("Papers", "Number");
      ui::script::reset();
      InCustomDialog(d, [&](ui::Dialog dlg) { Save(dlg, "150", "200", c.name); });
      const std::string name = c.name[0] == ' ' ? "A6 SEF" : c.name;
      if (c.refused) {
        ASSERT_EQ(ui::script::shownMessages().size(), 1u);
        EXPECT_EQ(ui::script::shownMessages()[0].text, BuiltInPaperNameText(name));
        EXPECT_EQ(ui::script::shownMessages()[0].icon, ui::MsgIcon::Warning);
        EXPECT_EQ(ReadUserSetting("Papers", "Number"), stored);
        EXPECT_EQ(Items(d, PaperSizeCombo), before);
        continue;
      }
      EXPECT_TRUE(ui::script::shownMessages().empty());
      // The paper list and a settings file both give the saved paper.
      ChooseInList(d, "A4");
      ChooseInList(d, name);
      EXPECT_EQ(ui::text(d, PaperSizeCombo), name);
      EXPECT_EQ(Page().paperWidthPt, 425);
      EXPECT_EQ(Page().paperHeightPt, 567);
      ChooseInList(d, "A4");
      LoadFileNaming(d, name);
      EXPECT_EQ(ui::text(d, PaperSizeCombo), name);
      EXPECT_EQ(Page().paperWidthPt, 425);
      EXPECT_EQ(Page().paperHeightPt, 567);
    }
  });
}

// Records of one name that an earlier version stored twice, and one it
// stored under a built-in name: the list shows each name once, and the
// paper list and a settings file apply the record saved last. The custom
// dialog still lists the record named "A4", so that it can be deleted.
TEST_F(CustomPaperNames, RecordsAnEarlierVersionStoredTwiceAreOnePaper) {
  const auto record = [](const char* name, double w, double h) {
    return FormatCustomPaperRecord({name, w, h, PaperClassCode(w), 0, 0, 0, 0});
  };
  enum class Path { List, SettingsFile };
  const struct {
    Path path;
    const char* what;
  } paths[] = {{Path::List, "paper list"}, {Path::SettingsFile, "settings file"}};
  for (const auto& path : paths) {
    SCOPED_TRACE(path.what);
    std::filesystem::remove(UserIniFile());
    WriteUserSetting("Active", "Unit", "M");
    const std::vector<platform::IniEdit> records = {{"Papers", "Number", "4"},
                                                    {"Papers", "Custom1", record("Label", 283.5, 567)},
                                                    {"Papers", "Custom2", record("A4", 425.25, 425.25)},
                                                    {"Papers", "Custom3", record("Tag", 283.5, 283.5)},
                                                    {"Papers", "Custom4", record("Label", 340.2, 708.75)}};
    ASSERT_TRUE(WriteUserSettings(records));
    RunMainWindow([&](ui::Dialog d) {
      EXPECT_EQ(Items(d, PaperSizeCombo),
                (std::vector<std::string>{"A3", "A4XL 216x420mm", "A4", "A4 SEF", "A5 SEF", "A6 SEF", "Tag", "Label"}));
      for (const char* name : {"Label", "A4"}) {
        SCOPED_TRACE(name);
        ChooseInList(d, "A3");
        if (path.path == Path::List) ChooseInList(d, name);
        else LoadFileNaming(d, name);
        EXPECT_EQ(ui::text(d, PaperSizeCombo), name);
        EXPECT_EQ(Page().paperWidthPt, name == std::string("A4") ? 595 : 340);
        EXPECT_EQ(Page().paperHeightPt, name == std::string("A4") ? 842 : 709);
      }

      // Saved again, the name's paper changes (the record it stands for is
      // replaced), and the page showing it follows.
      ChooseInList(d, "Label");
      std::vector<std::string> listed;
      InCustomDialog(d, [&](ui::Dialog dlg) {
        listed = Items(dlg, PaperList);
        Save(dlg, "110", "210", "Label");
        ui::user::selectItem(dlg, PaperList, FindPaperItem(dlg, PaperList, "A4"));
        ui::user::click(dlg, DeleteButton);
      });
      EXPECT_EQ(listed, (std::vector<std::string>{"A4", "Tag", "Label"}));
      EXPECT_EQ(ui::text(d, PaperSizeCombo), "Label");
      EXPECT_EQ(Page().paperWidthPt, 312);
      EXPECT_EQ(Page().paperHeightPt, 595);
      EXPECT_EQ(ReadUserSetting("Papers", "Number"), "3");
      EXPECT_EQ(Items(d, PaperSizeCombo).size(), 8u);
    });
  }
}

// A settings file reads its values at 59 characters, while the dialog takes
// names far longer. Saved, then loaded over A4, each name comes back as its
// own paper: alone (its name cut short names no item) and beside papers
// named like its first 59 or 60 characters (the cut name names another).
TEST_F(CustomPaperNames, LongNamesComeBackFromASettingsFile) {
  const std::string longest = "Transfer paper 210 x 280 mm for mugs and shirts - matte finish";
  ASSERT_EQ(longest.size(), 62u);
  const struct Paper {
    std::size_t length;
    const char *widthMm, *heightMm;
    int widthPt, heightPt;
  } papers[] = {{59, "150", "200", 425, 567}, {60, "160", "210", 454, 595}, {62, "210", "280", 595, 794}};
  const fs::path file = folders.root() / "long names.bcfg";
  for (const bool together : {false, true}) {
    for (const Paper& p : papers) {
      const std::string name = longest.substr(0, p.length);
      SCOPED_TRACE((together ? "beside the others: " : "alone: ") + name);
      std::filesystem::remove(UserIniFile());
      WriteUserSetting("Active", "Unit", "M");
      RunMainWindow([&](ui::Dialog d) {
        InCustomDialog(d, [&](ui::Dialog dlg) {
          for (const Paper& q : papers) {
            if (together || &q == &p) Save(dlg, q.widthMm, q.heightMm, longest.substr(0, q.length));
          }
        });
        ChooseInList(d, name);
        ui::script::onNextFileDialog(file.string());
        HandleMenuCommand(d, CmdSaveSettings);
        EXPECT_EQ(platform::IniReadValue(file, "Active", "PaperSize").value, name);
        ChooseInList(d, "A4");
        ui::script::reset();
        ui::script::onNextFileDialog(file.string());
        HandleMenuCommand(d, CmdLoadSettings);

        EXPECT_TRUE(ui::script::shownMessages().empty());
        EXPECT_EQ(ui::text(d, PaperSizeCombo), name);
        EXPECT_EQ(Page().paperWidthPt, p.widthPt);
        EXPECT_EQ(Page().paperHeightPt, p.heightPt);
        EXPECT_TRUE(ui::isEnabled(d, TrayCombo));
      });
    }
  }
}

} // namespace
