// A per-user folder that takes no writes (a locked lab or kiosk account)
// leaves the margins the defaults that start-up could not store: after a
// paper change and Fit to Page the page, the job the private queue receives
// and a settings file saved then are those of a writable folder. The tests
// may run as root, who may write any folder, so the folder's refusal is
// simulated: its renames are refused (a new file cannot be put there) or
// the settings file in it is made read-only, which counts for root too.
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "cups_window_fixture.h"
#include "platform/file_rewrite.h"
#include "platform/ini_file.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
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
    testsupport::AllowWrites();
    ::chmod(UserIniFile().c_str(), 0644);
    CupsWindowTest::TearDown();
  }

  void Prepare(Folder folder) {
    testsupport::StartWithoutSettingsFile(UserIniFile());
    const char* text = nullptr;
    switch (folder) {
    case Folder::Writable: return;
    case Folder::TakesNoNewFile:
      testsupport::RefuseWritesInto(folders.user().string());
      return;
    case Folder::ReadOnlyNoMargins: text = "[Active]\nUnit=M\n[Stats]\nOption=3\n"; break;
    case Folder::ReadOnlyEmptyLines:
      text = "[Active]\nUnit=M\nTop Margin=\nLeft Margin=\nRight Margin=\nBottom Margin=\n[Stats]\nOption=3\n";
      break;
    }
    testsupport::WriteReadOnlySettingsFile(UserIniFile(), text);
  }

  // Start-up, the picture, A5 SEF, Fit to Page, Print and Save Settings;
  // with `foilAndBack`, A5 SEF, the dark foil and the first medium again
  // (which puts the margins back from their backup), then the picture.
  Outcome Run(Folder folder, bool foilAndBack) {
    Prepare(folder);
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

} // namespace
