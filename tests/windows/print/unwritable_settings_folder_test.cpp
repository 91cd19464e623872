// A per-user folder that takes no writes (a locked lab or kiosk account)
// leaves the margins the defaults that start-up could not store: after a
// paper change and Fit to Page the page, the job the private queue receives
// and a settings file saved then are those of a writable folder. The tests
// may run as root, who may write any folder, so the folder's refusal is
// simulated: its renames are refused (a new file cannot be put there) or
// the settings file in it is made read-only, which counts for root too.
// Every other command that writes a setting keeps its value in force for
// the run the same way: one table below.
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <fstream>
#include <string>

#include "cups_window_fixture.h"
#include "platform/file_rewrite.h"
#include "platform/ini_file.h"
#include "image/curves/tone_curves.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/image/dialogs/black_removal_dialog.h"
#include "windows/image/dialogs/jpeg_threshold_dialog.h"
#include "windows/pattern/setup/pattern_setup_dialog.h"
#include "windows/shell/dialogs/toner_order_dialog.h"
#include "windows/shell/dialogs/units_dialog.h"
#include "windows/shell/page_setup/margins_dialog.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "support/refused_writes.h"

using namespace shell;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// The job without its creation date, which differs from print to print.
std::string WithoutDate(std::string job) {
  const std::size_t at = job.find("%%CreationDate: ");
  if (at != std::string::npos) job.erase(at, job.find('\n', at) + 1 - at);
  return job;
}

enum class Folder {
  Writable,           // the reference
  TakesNoNewFile,     // no settings file yet, and none can be made
  ReadOnlyNoMargins,  // a read-only settings file without margin keys
  ReadOnlyEmptyLines, // a read-only settings file with empty margin lines
};

// A new start in `folder`, the per-user settings folder `userFolder`.
void StartIn(Folder folder, const fs::path& userFolder) {
  testsupport::StartWithoutSettingsFile(UserIniFile());
  const char* text = nullptr;
  switch (folder) {
  case Folder::Writable: return;
  case Folder::TakesNoNewFile:
    testsupport::RefuseWritesInto(userFolder.string());
    return;
  case Folder::ReadOnlyNoMargins: text = "[Active]\nUnit=M\n[Stats]\nOption=3\n"; break;
  case Folder::ReadOnlyEmptyLines:
    text = "[Active]\nUnit=M\nTop Margin=\nLeft Margin=\nRight Margin=\nBottom Margin=\n[Stats]\nOption=3\n";
    break;
  }
  testsupport::WriteReadOnlySettingsFile(UserIniFile(), text);
}

void EndRefusals() {
  testsupport::AllowWrites();
  ::chmod(UserIniFile().c_str(), 0644);
}

struct Outcome {
  float printableWidthPt = 0, printableHeightPt = 0, printWidthPt = 0, printHeightPt = 0;
  std::string job;
  std::string fileMargins; // the four margins of a settings file saved then, in points
};

class UnwritableSettingsFolderTest : public printtest::CupsWindowTest<UnwritableSettingsFolderTest> {
public:
  static constexpr const char* kQueue = "OKI_C711WT_locked";

protected:
  void SetUp() override {
    CupsWindowTest::SetUp();
    if (HasFatalFailure()) return;
    shelltest::InstallProfiles(folders.program());
    picture_ = folders.root() / "poster.bmp";
    shelltest::WriteTestBmp(picture_, 500, 700, 72); // larger than A5 SEF: fitted
  }
  void TearDown() override {
    EndRefusals();
    CupsWindowTest::TearDown();
  }


  // Start-up, the picture, A5 SEF, Fit to Page, Print and Save Settings;
  // with `foilAndBack`, A5 SEF, the dark foil and the first medium again
  // (which puts the margins back from their backup), then the picture.
  Outcome Run(Folder folder, bool foilAndBack) {
    StartIn(folder, folders.user());
    listener_->Forget();
    Outcome out;
    const fs::path saved = folders.root() / "kiosk.bcfg";
    fs::remove(saved);
    RunMainWindow([&](ui::Dialog d) {
      ASSERT_EQ(ui::text(d, PrinterCombo), kQueue);
      if (!foilAndBack) ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
      ASSERT_TRUE(ui::user::selectItem(d, PaperSizeCombo, ui::findItemExact(d, PaperSizeCombo, "A5 SEF")));
      if (foilAndBack) {
        ASSERT_TRUE(ui::user::selectItem(d, MediaTypeCombo, ui::findItemExact(d, MediaTypeCombo, Text(199))));
        ASSERT_TRUE(ui::user::selectItem(d, MediaTypeCombo, 0));
        // Loaded now, the picture is fitted to the area the margins put
        // back leave, not to the foil's.
        ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
      }
      ASSERT_TRUE(ui::user::click(d, FitToPageButton));
      const PageGeometry& page = Page();
      out = {page.printableWidthPt, page.printableHeightPt, page.printWidthPt, page.printHeightPt, "", ""};
      RunPrintStateTimer(d);
      ASSERT_TRUE(ui::user::click(d, PrintButton));
      out.job = WithoutDate(listener_->NextJob(30s).value_or(""));
      ui::script::onNextFileDialog(saved.string());
      HandleMenuCommand(d, CmdSaveSettings);
    });
    for (const char* key : {"Top Margin", "Left Margin", "Right Margin", "Bottom Margin"}) {
      const std::string line = platform::IniReadValue(saved, "Active", key).value;
      out.fileMargins += line.empty() ? "empty " : std::to_string(MarginTextToPoints(line)) + " ";
    }
    return out;
  }

  fs::path picture_;
};

TEST_F(UnwritableSettingsFolderTest, APaperChangeAndFitToPageGiveTheSamePageAndJobAsAWritableFolder) {
  const struct {
    const char* what;
    Folder folder;
  } cases[] = {
      {"a folder that takes no new file", Folder::TakesNoNewFile},
      {"a read-only settings file without margins", Folder::ReadOnlyNoMargins},
      {"a read-only settings file with empty margin lines", Folder::ReadOnlyEmptyLines},
  };
  for (const bool foilAndBack : {false, true}) {
    SCOPED_TRACE(foilAndBack ? "paper, dark foil and back" : "paper");
    const Outcome writable = Run(Folder::Writable, foilAndBack);
    ASSERT_FALSE(writable.job.empty()) << "nothing arrived";
    // The default margins on A5 SEF (420 x 595), the picture fitted inside.
    EXPECT_FLOAT_EQ(writable.printableWidthPt, 420 - 12.96f - 12.96f);
    EXPECT_FLOAT_EQ(writable.printableHeightPt, 595 - 12.96f - 13.07f);
    EXPECT_LE(writable.printWidthPt, writable.printableWidthPt);
    EXPECT_EQ(writable.fileMargins, "12.960000 12.960000 12.960000 13.070000 ");

    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      const Outcome locked = Run(c.folder, foilAndBack);
      EXPECT_EQ(platform::IniReadValue(UserIniFile(), "Active", "Top Margin").value, ""); // nothing was stored
      EXPECT_EQ(locked.printableWidthPt, writable.printableWidthPt);
      EXPECT_EQ(locked.printableHeightPt, writable.printableHeightPt);
      EXPECT_EQ(locked.printWidthPt, writable.printWidthPt);
      EXPECT_EQ(locked.printHeightPt, writable.printHeightPt);
      EXPECT_TRUE(locked.job == writable.job) << "the job differs from that of a writable folder";
      EXPECT_EQ(locked.fileMargins, writable.fileMargins);
    }
  }
}

// Every command that writes a setting, on a Pro8432WT: in a folder that
// takes no writes the value stays in force for the run, so the dialogs, the
// preview and the job are those of a writable folder.
class SettingsKeptForTheRunTest : public printtest::CupsWindowTest<SettingsKeptForTheRunTest> {
public:
  static constexpr const char* kQueue = "OKI_Pro8432WT_locked";
  static constexpr const char* kMakeModel = "OKI Pro8432WT(PS)";

  struct Command {
    const char* what;
    std::function<void(ui::Dialog, std::string& look)> act;
    bool printsItself = false; // its own print is the job compared
  };

  struct Outcome {
    std::string look; // what the command's own dialog shows afterwards
    raster::BitmapBits preview;
    float printableWidthPt = 0, printableHeightPt = 0, printWidthPt = 0, printHeightPt = 0;
    std::string job;
  };

protected:
  void SetUp() override {
    CupsWindowTest::SetUp();
    if (HasFatalFailure()) return;
    shell::CurrentPrinter() = {"Pro8432WT", ""};
    shelltest::InstallProfiles(folders.program());
    picture_ = folders.root() / "dark.bmp";
    // Black, a dark grey, colours and a near-white: what black removal,
    // the curves and the white planes act on.
    shelltest::WriteBmpOf(picture_, 120, 80, 72, [](int x, int row) -> shelltest::Rgb {
      if (x < 30) return {0, 0, 0};
      if (x < 60) return {40, 40, 40};
      if (x < 90) return row < 40 ? shelltest::Rgb{200, 30, 60} : shelltest::Rgb{20, 120, 220};
      return {250, 250, 250};
    });
  }
  void TearDown() override {
    EndRefusals();
    CupsWindowTest::TearDown();
  }

  void Prepare(Folder folder) {
    StartIn(folder, folders.user());
    // The user's own paper with margins of its own, saved earlier this run.
    const CustomPaperRecord label{"Label", 400, 600, PaperClassCode(400), 30, 35, 40, 45};
    WriteUserSetting("Papers", "Number", "1");
    WriteUserSetting("Papers", "Custom1", FormatCustomPaperRecord(label));
  }

  Outcome Run(Folder folder, const Command& command) {
    Prepare(folder);
    listener_->Forget();
    Outcome out;
    RunMainWindow([&](ui::Dialog d) {
      ASSERT_EQ(ui::text(d, PrinterCombo), kQueue);
      ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
      RunPrintStateTimer(d);
      command.act(d, out.look);
      if (command.printsItself) out.job = WithoutDate(listener_->NextJob(30s).value_or("(none)"));
      out.preview = ui::picture(d, PreviewGraphic);
      const PageGeometry& page = Page();
      out.printableWidthPt = page.printableWidthPt, out.printableHeightPt = page.printableHeightPt;
      out.printWidthPt = page.printWidthPt, out.printHeightPt = page.printHeightPt;
      if (command.printsItself) return;
      ASSERT_TRUE(ui::user::click(d, PrintButton));
      out.job = WithoutDate(listener_->NextJob(30s).value_or("(none)"));
    });
    return out;
  }

  fs::path picture_;
};

TEST_F(SettingsKeptForTheRunTest, EveryCommandThatWritesASettingActsAsInAWritableFolder) {
  const fs::path curvesFile = folders.root() / "curves.bcfg";
  {
    std::string curves(image::kWhiteLastCurvesText);
    curves.replace(2, 2, "60"); // a cyan curve of its own
    std::ofstream(curvesFile) << "[Active]\nRight Margin=60\n[CYMW]\nProfile=" << curves << "\n";
  }
  const auto modal = [](std::function<void(ui::Dialog)> steps) { ui::script::onNextModal(std::move(steps)); };
  const Command commands[] = {
      {"toner order white first",
       [&](ui::Dialog d, std::string& look) {
         modal([](ui::Dialog t) {
           ui::user::click(t, WhiteFirstButton);
           ui::user::click(t, TonerOrderOkButton);
         });
         HandleMenuCommand(d, CmdTonerOrder);
         look = image::FormatCurvesHex(image::CurrentToneCurves().curves);
       }},
      {"Load Settings of a file with curves",
       [&](ui::Dialog d, std::string& look) {
         ui::script::onNextFileDialog(curvesFile.string());
         HandleMenuCommand(d, CmdLoadSettings);
         look = image::FormatCurvesHex(image::CurrentToneCurves().curves);
       }},
      {"Pattern Print Setup Save, then its Print",
       [&](ui::Dialog d, std::string& look) {
         modal([&](ui::Dialog p) {
           using namespace pattern;
           ui::user::selectItem(p, PatternShapeCombo, ui::findItemExact(p, PatternShapeCombo, "Rectangle"));
           ui::user::click(p, PatternSaveSettingsButton);
           ui::user::click(p, PatternSetupPrintButton);
           look = ui::text(p, PatternSavedGlyph) + ui::text(p, PatternShapeCombo);
           ui::user::click(p, PatternExitButton);
         });
         ui::user::click(d, PatternPrintButton);
       },
       true},
      {"the dark foil's margins",
       [](ui::Dialog d, std::string&) {
         ui::user::selectItem(d, MediaTypeCombo, ui::findItemExact(d, MediaTypeCombo, Text(199)));
       }},
      {"a custom paper's own margins",
       [](ui::Dialog d, std::string&) {
         ui::user::selectItem(d, PaperSizeCombo, ui::findItemExact(d, PaperSizeCombo, "Label"));
       }},
      {"margins dialog OK",
       [&](ui::Dialog d, std::string&) {
         modal([](ui::Dialog m) {
           ui::user::typeText(m, LeftMarginEdit, "30");
           ui::user::click(m, MarginsOkButton);
         });
         HandleMenuCommand(d, CmdPrintMargins);
       }},
      {"a click in the Units dialog",
       [&](ui::Dialog d, std::string& look) {
         modal([](ui::Dialog u) {
           ui::user::click(u, UnitsInchesOption);
           ui::user::click(u, UnitsOkButton);
         });
         HandleMenuCommand(d, CmdUnits);
         ASSERT_TRUE(ui::user::typeText(d, XSizeEdit, "1"));
         ASSERT_TRUE(ui::user::pressEnter(d));
         look = ui::text(d, XSizeEdit) + " x " + ui::text(d, YSizeEdit);
       }},
      {"black removal tolerance",
       [&](ui::Dialog d, std::string&) {
         modal([](ui::Dialog b) {
           ui::user::moveTrackbar(b, image::BlackRemovalTrackbar, 90);
           ui::user::click(b, image::BlackRemovalOkButton);
         });
         HandleMenuCommand(d, CmdBlackRemoval); // checks Black Removal too
       }},
      {"the default JPEG threshold",
       [&](ui::Dialog d, std::string& look) {
         modal([&](ui::Dialog j) {
           look = std::to_string(ui::position(j, image::JpegThresholdTrackbar));
           ui::user::click(j, image::JpegThresholdOkButton);
         });
         HandleMenuCommand(d, CmdJpegSettings);
       }},
      {"a tray chosen", [](ui::Dialog d, std::string&) { ui::user::selectItem(d, TrayCombo, 2); }},
  };
  const struct {
    const char* what;
    Folder folder;
  } lockedFolders[] = {
      {"a folder that takes no new file", Folder::TakesNoNewFile},
      {"a read-only settings file", Folder::ReadOnlyNoMargins},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.what);
    const Outcome writable = Run(Folder::Writable, c);
    ASSERT_NE(writable.job, "(none)") << "nothing arrived";
    for (const auto& f : lockedFolders) {
      SCOPED_TRACE(f.what);
      const Outcome locked = Run(f.folder, c);
      EXPECT_EQ(locked.look, writable.look);
      EXPECT_TRUE(locked.preview == writable.preview) << "the preview differs";
      EXPECT_EQ(locked.printableWidthPt, writable.printableWidthPt);
      EXPECT_EQ(locked.printableHeightPt, writable.printableHeightPt);
      EXPECT_EQ(locked.printWidthPt, writable.printWidthPt);
      EXPECT_EQ(locked.printHeightPt, writable.printHeightPt);
      EXPECT_TRUE(locked.job == writable.job) << "the job differs from that of a writable folder";
    }
  }
}

} // namespace
