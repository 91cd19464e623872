// The Custom Paper Size command on the real main window: what the paper list
// and the page show after the dialog, and what its margins run leaves behind.
#include "main_window_fixture.h"
#include "main_window_scenarios.h"

#include "shell/page_setup/custom_paper.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/margins_dialog.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/timers.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"

using namespace shell;

namespace {

// The custom dialog's control ids, in creation order from 1.
enum { WidthEdit = 1, HeightEdit = 4, NameEdit = 6, PaperList = 8, MarginsButton = 9, ExitButton = 11 };
constexpr int kDeleteButton = 7;

class CustomPaperCommand : public shelltest::MainWindowTest {
protected:
  // Runs the command; `steps` act on the custom dialog and end with Exit.
  static void RunCustomPaper(ui::Dialog main, std::function<void(ui::Dialog)> steps) {
    ui::script::onNextModal([steps](ui::Dialog dlg) {
      ui::setTimer(dlg, 9999, 5000); // a run that hangs ends instead
      steps(dlg);
    });
    HandleMenuCommand(main, CmdCustomPaperSize);
  }
  static void Choose(ui::Dialog main, const std::string& item) {
    ui::setSelection(main, PaperSizeCombo, ui::findItemExact(main, PaperSizeCombo, item));
    ApplyPaperSize(main);
  }
};

// The list used to show "A4" again while the page stayed on the paper shown
// before, so a print mixed the two.
TEST_F(CustomPaperCommand, TheListAndThePageNameTheSamePaperAfterwards) {
  const struct {
    const char* shown;
    bool deleteIt; // the shown paper is deleted in the dialog
    const char* listed;
    int width, height;
  } cases[] = {
      {"A3", false, "A3", 842, 1191},
      {"A5 SEF", false, "A5 SEF", 420, 595},
      {"Label", false, "Label", 284, 567},
      {"Label", true, "A4", 595, 842},
  };
  UsePrinters(shelltest::ThreePrinters(), "Pro9420WT");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + (c.deleteIt ? " deleted" : ""));
    WriteUserSetting("Papers", "Number", "1");
    WriteUserSetting("Papers", "Custom1", "Label^283.50000^567.00000^0^   0.00000^   0.00000^   0.00000^   0.00000");
    RunMainWindow([&](ui::Dialog main) {
      Choose(main, c.shown);
      RunCustomPaper(main, [&](ui::Dialog dlg) {
        if (c.deleteIt) {
          ui::user::selectItem(dlg, PaperList, 0);
          ui::user::click(dlg, kDeleteButton);
        }
        ui::user::click(dlg, ExitButton);
      });
      EXPECT_EQ(ui::text(main, PaperSizeCombo), c.listed);
      EXPECT_EQ(Page().paperWidthPt, c.width);
      EXPECT_EQ(Page().paperHeightPt, c.height);
    });
  }
}

// The margins dialog's OK sets the printable area of the custom size; after
// the run the page is the earlier paper again and so must its area be, or
// Fit to Page makes the picture larger than the paper.
TEST_F(CustomPaperCommand, MarginsRunLeavesThePrintableAreaOfThePage) {
  shelltest::InstallProfiles(folders.program());
  shelltest::WriteTestBmp(folders.root() / "picture.bmp", 40, 30, 72);
  RunMainWindow([&](ui::Dialog main) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(main, folders.root() / "picture.bmp"));
    WriteUserSetting("Active", "Unit", "M");
    WriteDefaultMargins();
    CustomPaperMargins() = {};
    RunCustomPaper(main, [](ui::Dialog dlg) {
      ui::user::typeText(dlg, WidthEdit, "215");
      ui::user::typeText(dlg, HeightEdit, "1300");
      ui::user::typeText(dlg, NameEdit, "Roll");
      ui::script::onNextModal([](ui::Dialog margins) {
        ui::setTimer(margins, 9999, 5000);
        ui::user::click(margins, MarginsOkButton);
      });
      ui::user::click(dlg, MarginsButton);
      ui::user::click(dlg, ExitButton);
    });
    EXPECT_GT(CustomPaperMargins().top, 0); // the run did measure
    EXPECT_EQ(ui::text(main, PaperSizeCombo), "A4");
    EXPECT_EQ(Page().paperWidthPt, 595);
    EXPECT_FLOAT_EQ(Page().printableWidthPt, 595 - 2 * 12.96f);
    EXPECT_FLOAT_EQ(Page().printableHeightPt, 842 - 12.96f - 13.07f);
    FitImageToPage(main);
    EXPECT_LE(Page().printWidthPt, Page().printableWidthPt + 1e-3f);
    EXPECT_LE(Page().printHeightPt, Page().printableHeightPt + 1e-3f);
    CustomPaperMargins() = {};
  });
}

} // namespace
