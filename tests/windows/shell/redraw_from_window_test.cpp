// Every command that changes what prints (the curves, the toner order, an
// orientation box, the white settings) leaves the grids and the page
// preview as a fresh redraw of what the window shows: the grids those of the
// picture loaded anew with the window's boxes, the preview drawn from them.
#include "main_window_fixture.h"
#include "main_window_scenarios.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "image/grids/image_grids.h"
#include "image/loading/load_image_file.h"
#include "platform/number_forms.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "windows/shell/dialogs/toner_order_dialog.h"
#include "windows/shell/language/language_dialog.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;

namespace {

constexpr int kMirroringMedium = 114; // its preset ticks Mirror
constexpr int kDarkFoil = 199;

// The picture loaded anew from its file with the window's boxes and
// settings, its grids filled for the window's Rotate.
image::State FreshGrids(ui::Dialog d, const std::string& path) {
  image::PrepareInputs in;
  in.backgroundRemovalRequested = ui::windowSlot(d, BackgroundRemovalRequestedSlot) != 0;
  in.jpegArtifact = static_cast<int>(std::floor(platform::LeadingNumber(ReadUserSetting("Active", "JPEG Artifact"))));
  in.unit = "M";
  in.printableWidthPt = Page().printableWidthPt;
  in.printableHeightPt = Page().printableHeightPt;
  in.mirror = ui::isChecked(d, MirrorCheck);
  in.flip = ui::isChecked(d, FlipCheck);
  in.profiles = {ReadUserSetting("Active", "ICM Profile In"), ReadUserSetting("Active", "ICM Profile Out")};
  image::State fresh;
  PageGeometry page = Page();
  const image::LoadOutcome outcome = image::LoadImageFile(path, in, fresh, page);
  EXPECT_FALSE(outcome.path.empty()) << "the reference load failed";
  image::GridFillInputs fill;
  fill.mirror = in.mirror;
  fill.flip = in.flip;
  fill.rotate = ui::isChecked(d, RotateCheck);
  fill.printableWidthPt = 1e9f;
  fill.printableHeightPt = 1e9f;
  image::FillImageGrids(fresh, page, fill);
  return fresh;
}

template <class G>
bool SameCells(const G& a, const G& b) {
  if (a.columns != b.columns || a.rows != b.rows || a.cells.size() != b.cells.size()) return false;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    if (std::memcmp(&a.cells[i], &b.cells[i], sizeof(a.cells[i])) != 0) return false;
  }
  return true;
}

// The grids on screen against a fresh load, then the preview on screen
// against one drawn from those fresh grids.
void ExpectAFreshRedraw(ui::Dialog d, const std::string& path) {
  ASSERT_TRUE(image::ImageState().imageLoaded);
  image::State fresh = FreshGrids(d, path);
  const image::State& shown = image::ImageState();
  EXPECT_EQ(shown.imageWidthPx, fresh.imageWidthPx);
  EXPECT_EQ(shown.imageHeightPx, fresh.imageHeightPx);
  EXPECT_TRUE(SameCells(shown.pixelGrid, fresh.pixelGrid)) << "the print grid is not the window's";
  EXPECT_TRUE(SameCells(shown.previewGrid, fresh.previewGrid)) << "the preview grid is not the window's";

  const raster::BitmapBits onScreen = ui::picture(d, PreviewGraphic);
  image::ImageState() = std::move(fresh);
  DrawPagePreview(d);
  EXPECT_TRUE(ui::picture(d, PreviewGraphic) == onScreen) << "the preview is not a redraw of the window";
}

void ChooseMedium(ui::Dialog d, int text) {
  const int item = ui::findItemExact(d, MediaTypeCombo, Text(text));
  ASSERT_GE(item, 0) << text;
  ASSERT_TRUE(ui::user::selectItem(d, MediaTypeCombo, item));
}

void ClickInTonerOrderDialog(int button) {
  ui::script::onNextModal([button](ui::Dialog dialog) {
    ui::user::click(dialog, button);
    ui::user::click(dialog, TonerOrderOkButton);
  });
}

// The white-first curves, shown: a reset of the brightness (at 0% already)
// redraws whatever the choice did.
void ChooseWhiteFirst(ui::Dialog d) {
  ClickInTonerOrderDialog(WhiteFirstButton);
  ASSERT_TRUE(ui::user::menuCommand(d, CmdTonerOrder));
  ASSERT_TRUE(ui::user::click(d, BrightnessResetButton));
}

// The white-first curves, and the Mirror of the medium's preset turned
// around by the user: the commands below change both back.
void WhiteFirstAndMirrorTurned(ui::Dialog d) {
  ChooseWhiteFirst(d);
  ASSERT_TRUE(ui::user::click(d, MirrorCheck));
}

// The output profile gone, so the next load fails on it and the defaults
// come back.
void ProfileGone(ui::Dialog) { WriteUserSetting("Active", "ICM Profile Out", "/nowhere/gone.icc"); }

void ExpectFailureShown() {
  ASSERT_FALSE(ui::script::shownMessages().empty()) << "the load did not fail";
  EXPECT_EQ(ReadUserSetting("Active", "ICM Profile In"), "sRGB.icm") << "the defaults did not come back";
  EXPECT_EQ(ReadUserSetting("Active", "ICM Profile Out"), "OKC711P2.ICM") << "the defaults did not come back";
}

// A profile command whose chosen file is no profile.
void ChooseBrokenProfile(ui::Dialog d, int command, const std::filesystem::path& broken) {
  ui::script::onNextFileDialog(broken.string());
  ASSERT_TRUE(ui::user::menuCommand(d, command));
  ExpectFailureShown();
}

using Check = std::function<void(ui::Dialog)>;
using Step = std::function<void(ui::Dialog)>;

Step Both(Step first, Step second) {
  return [first, second](ui::Dialog d) {
    first(d);
    second(d);
  };
}

struct Command {
  const char* name;
  Step prepare;
  // Runs the command on the window and calls the check on the window that
  // shows the result (a rebuild's is a new one).
  std::function<void(ui::Dialog, const Check&)> run;
};

// The medium shown while the commands run.
class RedrawFromWindowTest : public shelltest::MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    UsePrinters({{"OKI Pro8432WT(PS)", "OKI Pro8432WT PS"}}, "Pro8432WT"); // offers the toner order
    shelltest::InstallProfiles(folders.program());
    picture = folders.root() / "photo.bmp";
    // Mid tones everywhere, so the curves show, and no symmetry, so every
    // orientation does.
    shelltest::WriteBmpOf(picture, 60, 40, 72, [](int x, int row) {
      return shelltest::Rgb{static_cast<std::uint8_t>(40 + 3 * x), static_cast<std::uint8_t>(30 + 4 * row), 128};
    });
    broken = folders.root() / "broken.icc";
    std::ofstream(broken) << "not a profile";
  }

  std::vector<Command> Commands() const {
    const std::string path = picture.string();
    const auto menu = [](int command) {
      return [command](ui::Dialog d, const Check& check) {
        ASSERT_TRUE(ui::user::menuCommand(d, command));
        check(d);
      };
    };
    const auto click = [](int box) {
      return [box](ui::Dialog d, const Check& check) {
        ASSERT_TRUE(ui::user::click(d, box));
        ExpectFailureShown();
        check(d);
      };
    };
    return {
        {"toner order by menu", {},
         [](ui::Dialog d, const Check& check) {
           ClickInTonerOrderDialog(WhiteFirstButton);
           ASSERT_TRUE(ui::user::menuCommand(d, CmdTonerOrder));
           check(d);
         }},
        {"toner order by dialog", {},
         [](ui::Dialog d, const Check& check) {
           ui::script::onNextModal([d, check](ui::Dialog dialog) {
             ui::user::click(dialog, WhiteFirstButton);
             check(d); // while the dialog is still open
             ui::user::click(dialog, TonerOrderOkButton);
           });
           ShowTonerOrderDialog(d);
         }},
        {"Load Defaults", WhiteFirstAndMirrorTurned, menu(CmdLoadDefaults)},
        {"reset after Open", Both(ChooseWhiteFirst, ProfileGone),
         [path](ui::Dialog d, const Check& check) {
           ui::script::onNextFileDialog(path);
           ASSERT_TRUE(ui::user::menuCommand(d, CmdOpenFile));
           ExpectFailureShown();
           check(d);
         }},
        {"reset after a drop", Both(ChooseWhiteFirst, ProfileGone),
         [path](ui::Dialog d, const Check& check) {
           ASSERT_TRUE(ui::user::dropFiles(d, PreviewGraphic, {path}));
           ExpectFailureShown();
           check(d);
         }},
        {"reset after Flip", Both(ChooseWhiteFirst, ProfileGone), click(FlipCheck)},
        // The reset runs inside the reload, while the Flip box still shows
        // the click that failed, and turns Mirror back.
        {"reset after Flip, Mirror turned", Both(WhiteFirstAndMirrorTurned, ProfileGone), click(FlipCheck)},
        {"reset after Background Removal", Both(ChooseWhiteFirst, ProfileGone), click(BackgroundRemovalCheck)},
        {"reset after Input Profile", ChooseWhiteFirst,
         [this](ui::Dialog d, const Check& check) {
           ChooseBrokenProfile(d, CmdInputProfile, broken);
           check(d);
         }},
        {"reset after Output Profile", ChooseWhiteFirst,
         [this](ui::Dialog d, const Check& check) {
           ChooseBrokenProfile(d, CmdOutputProfile, broken);
           check(d);
         }},
        {"media list", WhiteFirstAndMirrorTurned,
         [](ui::Dialog d, const Check& check) {
           ASSERT_TRUE(ui::user::selectItem(d, MediaTypeCombo, ui::selection(d, MediaTypeCombo)));
           check(d);
         }},
        {"rebuild after a language change", WhiteFirstAndMirrorTurned,
         [](ui::Dialog d, const Check& check) {
           OnNextMainWindow([](ui::Dialog dialog) { ui::user::click(dialog, LanguageOkButton); });
           OnNextMainWindow(check);
           ASSERT_TRUE(ui::user::menuCommand(d, CmdLanguage));
         }},
    };
  }

  std::filesystem::path picture, broken;
};

} // namespace

TEST_P(RedrawFromWindowTest, EveryCommandLeavesTheGridsAndPreviewOfAFreshRedraw) {
  for (const Command& command : Commands()) {
    SCOPED_TRACE(command.name);
    image::ImageState() = {};
    ui::script::reset();
    WriteUserSetting("Active", "T_ORDER", "WL");
    int checked = 0;
    RunMainWindow([&](ui::Dialog d) {
      ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
      ChooseMedium(d, GetParam());
      if (command.prepare) command.prepare(d);
      ui::script::reset();
      command.run(d, [&](ui::Dialog shown) {
        ++checked;
        ExpectAFreshRedraw(shown, picture.string());
      });
    });
    EXPECT_EQ(checked, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Media, RedrawFromWindowTest, ::testing::Values(101, kMirroringMedium, kDarkFoil));
