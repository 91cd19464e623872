// A per-user folder that takes no writes (a locked lab or kiosk account)
// keeps the pattern settings and the display unit that start-up could not
// store: the dialogs, the copy and size fields and both pattern masks are
// those of a writable folder. The tests may run as root, who may write any
// folder, so the folder's refusal is simulated: the rename that would put a
// settings file there is refused, or the settings file is made read-only.
#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/file_rewrite.h"
#include "platform/ini_file.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/pattern/mask/main_window_mask.h"
#include "windows/pattern/setup/pattern_setup_dialog.h"
#include "windows/shell/dialogs/units_dialog.h"
#include "windows/shell/page_setup/custom_paper_dialog.h"
#include "windows/shell/window/main_window_ids.h"
#include "support/refused_writes.h"

using namespace shell;
namespace fs = std::filesystem;

namespace {

// The custom paper dialog's control ids, in creation order from 1.
enum { CustomWidth = 1, CustomWidthRange, CustomUnit, CustomHeight, CustomHeightRange, CustomName };
constexpr int kCustomSave = 10, kCustomExit = 11;

enum class Folder {
  Writable,         // the reference
  TakesNoNewFile,   // no settings file yet, and none can be made
  ReadOnlyOddValues // a read-only file whose unit and pattern start-up would rewrite
};

struct Outcome {
  std::string patternBoxes;  // shape, height, width, gap, screen and unit of the Pattern Print Setup dialog
  image::PatternMask printMask, previewMask;
  std::string unitOption;    // the option the Units dialog marks
  std::string copiesEntered; // 9 x 9 copies typed, then Enter
  std::string sizeEntered;   // the width typed, then Enter, in points
  std::string customPaper;   // the ranges, the unit and the width box after Save
};

class UnwritableFolderDefaultsTest : public shelltest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    shelltest::InstallProfiles(folders.program());
    picture_ = folders.root() / "card.bmp";
    shelltest::WriteTestBmp(picture_, 300, 200, 150);
  }
  void TearDown() override {
    testsupport::AllowWrites();
    ::chmod(UserIniFile().c_str(), 0644);
    MainWindowTest::TearDown();
  }

  void Prepare(Folder folder) {
    testsupport::StartWithoutSettingsFile(UserIniFile());
    if (folder == Folder::TakesNoNewFile) {
      testsupport::RefuseWritesInto(folders.user().string());
    } else if (folder == Folder::ReadOnlyOddValues) {
      testsupport::WriteReadOnlySettingsFile(UserIniFile(), "[Active]\nUnit=Inch\n[Stats]\nOption=3\n"
                                                            "[RIP Patten Setup]\nSizeX=0\nSizeY=5\nGap=3\n"
                                                            "Shape=Rectangle\nScreen=0\n");
    }
  }

  Outcome Run(Folder folder) {
    Prepare(folder);
    Outcome out;
    RunMainWindow([&](ui::Dialog d) {
      ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture_));
      ui::script::onNextModal([&](ui::Dialog p) {
        using namespace pattern;
        for (int id : {PatternShapeCombo, PatternHeightEdit, PatternWidthEdit, PatternGapEdit, PatternScreenCombo,
                       SizeUnitLabel})
          out.patternBoxes += ui::text(p, id) + "|";
        ui::closeDialog(p);
      });
      pattern::ShowPatternSetupDialog(d, {});
      out.printMask = pattern::BuildPrintPatternMask();
      out.previewMask = pattern::BuildPreviewPatternMask(150, 100, 1.5f);

      ui::script::onNextModal([&](ui::Dialog u) {
        for (int id : {UnitsMillimetresOption, UnitsCentimetresOption, UnitsInchesOption})
          out.unitOption += ui::isChecked(u, id) ? "x" : "-";
        ui::closeDialog(u);
      });
      ShowUnitsDialog(d);

      ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "9"));
      ASSERT_TRUE(ui::user::typeText(d, YCopyEdit, "9"));
      ASSERT_TRUE(ui::user::pressEnter(d));
      out.copiesEntered = ui::text(d, XCopyEdit) + " x " + ui::text(d, YCopyEdit);
      ASSERT_TRUE(ui::user::typeText(d, XCopyEdit, "1"));
      ASSERT_TRUE(ui::user::typeText(d, YCopyEdit, "1"));
      ASSERT_TRUE(ui::user::pressEnter(d));

      ASSERT_TRUE(ui::user::typeText(d, XSizeEdit, "40"));
      ASSERT_TRUE(ui::user::pressEnter(d));
      out.sizeEntered = std::to_string(Page().printWidthPt) + " x " + std::to_string(Page().printHeightPt);

      ui::script::onNextModal([&](ui::Dialog c) {
        out.customPaper = ui::text(c, CustomWidthRange) + " " + ui::text(c, CustomHeightRange) + " " +
                          ui::text(c, CustomUnit) + " ";
        ui::user::typeText(c, CustomWidth, "100");
        ui::user::typeText(c, CustomHeight, "200");
        ui::user::typeText(c, CustomName, "Label");
        ui::user::click(c, kCustomSave);
        out.customPaper += ui::text(c, CustomWidth) + " x " + ui::text(c, CustomHeight);
        ui::user::click(c, kCustomExit);
      });
      ShowCustomPaperDialog(d, "C711WT", 0);
    });
    return out;
  }

  fs::path picture_;
};

TEST_F(UnwritableFolderDefaultsTest, TheDialogsFieldsAndMasksAreThoseOfAWritableFolder) {
  const Outcome writable = Run(Folder::Writable);
  // The repaired defaults: a 2 x 2 mm ellipse, 1 mm apart, at 45 degrees,
  // and millimetres.
  EXPECT_EQ(writable.patternBoxes, "Ellipse| 2.0| 2.0| 1.0|45|mm|");
  EXPECT_EQ(writable.unitOption, "x--");
  EXPECT_FALSE(writable.printMask.empty());

  const struct {
    const char* what;
    Folder folder;
    const char* storedUnit; // as start-up left it: nothing could be rewritten
  } cases[] = {
      {"a folder that takes no new file", Folder::TakesNoNewFile, ""},
      {"a read-only settings file with odd values", Folder::ReadOnlyOddValues, "Inch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome locked = Run(c.folder);
    EXPECT_EQ(platform::IniReadValue(UserIniFile(), "Active", "Unit").value, c.storedUnit);
    EXPECT_EQ(locked.patternBoxes, writable.patternBoxes);
    EXPECT_TRUE(locked.printMask == writable.printMask) << "the print mask differs";
    EXPECT_TRUE(locked.previewMask == writable.previewMask) << "the preview mask differs";
    EXPECT_EQ(locked.unitOption, writable.unitOption);
    EXPECT_EQ(locked.copiesEntered, writable.copiesEntered);
    EXPECT_EQ(locked.sizeEntered, writable.sizeEntered);
    EXPECT_EQ(locked.customPaper, writable.customPaper);
  }
}

} // namespace
