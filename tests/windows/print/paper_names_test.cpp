// A custom paper is the paper chosen on every path that names it: the paper
// list, a settings file and the custom paper dialog all give the page the
// size of the user's record, whatever its name begins with, and the job the
// private queue receives carries that size.
#include "windows/shell/main_window_fixture.h"

#include <chrono>
#include <fstream>

#include "cups_window_fixture.h"
#include "platform/number_forms.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/timers.h"
#include "windows/print/output/print_from_window.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/settings/settings_files.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
using namespace std::chrono_literals;

namespace {

// The custom dialog's control ids, in creation order from 1.
enum { WidthEdit = 1, HeightEdit = 4, NameEdit = 6, SaveButton = 10, ExitButton = 11 };

struct Paper {
  const char* name;
  const char* widthMm;
  const char* heightMm;
  int widthPt, heightPt; // the page: the record's size rounded
  bool trayLocked;       // above 1008 points high
};

// Names that begin like keys of the built-in paper tables.
constexpr Paper kPapers[] = {
    {"Legacy mug wrap", "200", "130", 567, 369, false},  // not Legal
    {"A5 Sticker sheet", "110", "140", 312, 397, false}, // not 420 x 595
    {"Letterhead small", "150", "200", 425, 567, false}, // not Letter
    {"A4BC label", "90", "130", 255, 369, false},        // not 623 x 879 with the tray locked
    {"Mug 90 cup", "120", "200", 340, 567, false},       // not 255 x 695
    {"A6 SEF wide", "150", "150", 425, 425, false},      // not A6, nor its page region
    {"Tall roll", "210", "400", 595, 1134, true},
};

CustomPaperRecord RecordOf(const char* name, const char* widthMm, const char* heightMm) {
  const double w = platform::LeadingNumber(widthMm) * 2.835, h = platform::LeadingNumber(heightMm) * 2.835;
  return {name, w, h, PaperClassCode(w), 0, 0, 0, 0};
}

enum class Path { List, SettingsFile, CustomDialog };

class PaperNamesTest : public printtest::CupsWindowTest<PaperNamesTest> {
public:
  static constexpr const char* kQueue = "OKI_C711WT_papers";

protected:
  void SetUp() override {
    CupsWindowTest::SetUp();
    WriteUserSetting("Active", "Unit", "M");
    CustomPaperMargins() = {};
  }

  static void Choose(ui::Dialog d, const std::string& item) {
    ui::setSelection(d, PaperSizeCombo, ui::findItemExact(d, PaperSizeCombo, item));
    ApplyPaperSize(d);
  }

  // `paper` chosen by `path`; the custom dialog saves it again under its
  // name while the list shows it.
  void ChooseBy(ui::Dialog d, Path path, const Paper& paper) {
    switch (path) {
    case Path::List: Choose(d, paper.name); return;
    case Path::SettingsFile: {
      const auto file = folders.root() / "paper.bcfg";
      std::ofstream(file, std::ios::binary) << "[Active]\r\nPaperSize=" << paper.name << "\r\n";
      ui::script::onNextFileDialog(file.string());
      HandleMenuCommand(d, CmdLoadSettings);
      return;
    }
    case Path::CustomDialog:
      Choose(d, paper.name);
      ui::script::onNextModal([&paper](ui::Dialog dlg) {
        ui::setTimer(dlg, 9999, 5000); // a run that hangs ends instead
        ui::user::typeText(dlg, WidthEdit, paper.widthMm);
        ui::user::typeText(dlg, HeightEdit, paper.heightMm);
        ui::user::typeText(dlg, NameEdit, paper.name);
        ui::user::click(dlg, SaveButton);
        ui::user::click(dlg, ExitButton);
      });
      HandleMenuCommand(d, CmdCustomPaperSize);
      return;
    }
  }
};

TEST_F(PaperNamesTest, TheListThePageAndTheJobTakeTheCustomRecordOnEveryPath) {
  const struct {
    Path path;
    const char* name;
  } paths[] = {{Path::List, "paper list"}, {Path::SettingsFile, "settings file"}, {Path::CustomDialog, "custom dialog"}};
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    std::filesystem::remove(UserIniFile());
    WriteUserSetting("Active", "Unit", "M");
    // The dialog saves each paper again over a record of another size.
    for (const Paper& p : kPapers)
      SaveCustomPaper(path.path == Path::CustomDialog ? RecordOf(p.name, "70", "130")
                                                      : RecordOf(p.name, p.widthMm, p.heightMm));
    const std::string stored = ReadUserSetting("Papers", "Number");
    RunMainWindow([&](ui::Dialog d) {
      for (const Paper& p : kPapers) {
        SCOPED_TRACE(p.name);
        Choose(d, "A4");
        ui::enable(d, TrayCombo, true);
        ui::setSelection(d, TrayCombo, 0);
        ui::script::reset();
        ChooseBy(d, path.path, p);
        EXPECT_TRUE(ui::script::shownMessages().empty());
        EXPECT_EQ(ui::text(d, PaperSizeCombo), p.name);
        int listed = 0;
        for (int i = 0; i < ui::itemCount(d, PaperSizeCombo); ++i) listed += ui::itemText(d, PaperSizeCombo, i) == p.name;
        EXPECT_EQ(listed, 1);
        EXPECT_EQ(Page().paperWidthPt, p.widthPt);
        EXPECT_EQ(Page().paperHeightPt, p.heightPt);
        EXPECT_EQ(!ui::isEnabled(d, TrayCombo), p.trayLocked);
        EXPECT_EQ(ReadUserSetting("Papers", "Number"), stored);

        print::PrintBlankPageFromWindow(d);
        const std::string received = listener_->NextJob(30s).value_or("");
        ASSERT_FALSE(received.empty()) << "nothing arrived";
        EXPECT_NE(received.find("%%BeginFeature: *CustomPageSize\r\n\r\n" + std::to_string(p.widthPt) + " " +
                                std::to_string(p.heightPt) + " 0 0 1\r\n"),
                  std::string::npos);
        EXPECT_EQ(received.find("*PageRegion"), std::string::npos);
      }
    });
  }
}

} // namespace
