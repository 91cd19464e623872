// The paths that apply a medium's preset again (the media list, Load
// Defaults, a toner-order choice, the reset after a colour-conversion
// failure): the picture follows the Mirror box they set, and the printable
// area follows the margins they leave.
#include "main_window_fixture.h"
#include "main_window_scenarios.h"

#include <fstream>
#include <functional>

#include "image/loading/size_field_text.h"
#include "platform/number_forms.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "windows/shell/dialogs/toner_order_dialog.h"
#include "windows/shell/dialogs/units_dialog.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
using shelltest::InksAt;

namespace {

constexpr int kMirroringMedium = 114; // "KRV3.1": its preset ticks Mirror
constexpr int kDarkFoil = 199;        // its preset replaces the margins

// The test picture has red on the left; mirrored, blue is there.
bool GridsMirrored() { return InksAt(0, 1) == "CM"; }

void ChooseMedium(ui::Dialog d, int text) {
  const int item = ui::findItemExact(d, MediaTypeCombo, Text(text));
  ASSERT_GE(item, 0) << text;
  ASSERT_TRUE(ui::user::selectItem(d, MediaTypeCombo, item));
}

void LoadDefaults(ui::Dialog d) { ASSERT_TRUE(ui::user::menuCommand(d, CmdLoadDefaults)); }

void ChooseWhiteLast(ui::Dialog d) {
  ui::script::onNextModal([](ui::Dialog dialog) {
    ui::user::click(dialog, WhiteLastButton);
    ui::user::click(dialog, TonerOrderOkButton);
  });
  ASSERT_TRUE(ui::user::menuCommand(d, CmdTonerOrder));
}

struct PresetPath {
  const char* name;
  bool resetsMargins; // writes the default margins before the preset
  std::function<void(ui::Dialog, const std::filesystem::path&)> run;
};

const std::vector<PresetPath>& PresetPaths() {
  static const std::vector<PresetPath> paths = {
      {"media list", false, // the medium shown, chosen again
       [](ui::Dialog d, const auto&) {
         ASSERT_TRUE(ui::user::selectItem(d, MediaTypeCombo, ui::selection(d, MediaTypeCombo)));
       }},
      {"Load Defaults", true, [](ui::Dialog d, const auto&) { LoadDefaults(d); }},
      {"toner order", false, [](ui::Dialog d, const auto&) { ChooseWhiteLast(d); }},
      // The output profile is gone when the picture is dropped again: the
      // load fails, the defaults come back and the picture on screen stays.
      {"colour-conversion failure", true,
       [](ui::Dialog d, const std::filesystem::path& picture) {
         WriteUserSetting("Active", "ICM Profile Out", "/nowhere/gone.icc");
         ui::user::dropFiles(d, PreviewGraphic, {picture.string()});
         ASSERT_FALSE(ui::script::shownMessages().empty());
       }},
  };
  return paths;
}

class PresetReapplyTest : public shelltest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    UsePrinters({{"OKI Pro8432WT(PS)", "OKI Pro8432WT PS"}}, "Pro8432WT"); // offers the toner order
    shelltest::InstallProfiles(folders.program());
    picture = folders.root() / "photo.bmp";
    shelltest::WriteTestBmp(picture, 40, 20, 72);
  }

  // Each path on a fresh window showing the picture; `prepare` runs first.
  void EachPath(const std::function<void(ui::Dialog)>& prepare,
                const std::function<void(ui::Dialog, const PresetPath&)>& check) {
    for (const PresetPath& path : PresetPaths()) {
      image::ImageState() = {};
      ui::script::reset();
      RunMainWindow([&](ui::Dialog d) {
        ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture)) << path.name;
        prepare(d);
        path.run(d, picture);
        check(d, path);
      });
    }
  }

  std::filesystem::path picture;
};

} // namespace

// The user clears the Mirror that the medium's preset ticked; each path
// ticks it again, and the picture that prints (the grids) and the preview
// are mirrored with it.
TEST_F(PresetReapplyTest, ThePictureFollowsTheMirrorBoxThePresetSets) {
  EachPath(
      [](ui::Dialog d) {
        ChooseMedium(d, kMirroringMedium);
        ASSERT_TRUE(ui::isChecked(d, MirrorCheck));
        ASSERT_TRUE(GridsMirrored());
        ASSERT_TRUE(ui::user::click(d, MirrorCheck));
        ASSERT_FALSE(GridsMirrored());
      },
      [](ui::Dialog d, const PresetPath& path) {
        const char* name = path.name;
        EXPECT_TRUE(image::ImageState().imageLoaded) << name;
        EXPECT_TRUE(ui::isChecked(d, MirrorCheck)) << name;
        EXPECT_TRUE(GridsMirrored()) << name;
        const raster::BitmapBits shown = ui::picture(d, PreviewGraphic);
        DrawPagePreview(d);
        EXPECT_TRUE(ui::picture(d, PreviewGraphic) == shown) << name << ": the preview was not redrawn";
      });
}

// After a settings file with 1-pt margins and Fit to Page, each path leaves
// the printable area of the margins it stores, with the picture inside it:
// Load Defaults (also as the reset after a colour failure) the default
// margins, and with the dark foil shown every path the foil's margins.
TEST_F(PresetReapplyTest, ThePrintableAreaFollowsTheMarginsLeft) {
  const auto file = folders.root() / "thin margins.bcfg";
  std::ofstream(file) << "[Active]\nRight Margin=100\nLeft Margin=100\nBottom Margin=100\nTop Margin=100\n"
                         "PaperSize=A4\n";
  struct Area {
    float width, height;
  };
  constexpr Area kThin{595 - 2.f, 842 - 2.f};
  constexpr Area kDefault{595 - 12.96f - 12.96f, 842 - 12.96f - 13.07f};
  constexpr Area kFoil{595 - 28.34f - 28.34f, 842 - 38.55f - 38.55f};
  for (const int medium : {101, kDarkFoil}) {
    EachPath(
        [&](ui::Dialog d) {
          ui::script::onNextFileDialog(file.string());
          ASSERT_TRUE(ui::user::menuCommand(d, CmdLoadSettings));
          ChooseMedium(d, medium);
          ASSERT_TRUE(ui::user::click(d, FitToPageButton));
        },
        [&](ui::Dialog, const PresetPath& path) {
          const Area want = medium == kDarkFoil ? kFoil : path.resetsMargins ? kDefault : kThin;
          const PageGeometry& page = Page();
          SCOPED_TRACE(std::string(path.name) + ", medium " + std::to_string(medium));
          EXPECT_NEAR(page.printableWidthPt, want.width, 1e-3);
          EXPECT_NEAR(page.printableHeightPt, want.height, 1e-3);
          EXPECT_LE(page.printWidthPt, page.printableWidthPt);
          EXPECT_LE(page.printHeightPt, page.printableHeightPt);
        });
  }
}

// With the dark foil shown each path leaves the foil's margins; choosing the
// first medium afterwards brings back the margins from before the foil, or
// the defaults when the path was the reset.
TEST_F(PresetReapplyTest, LeavingTheFoilAfterAPathBringsBackTheMarginsItLeft) {
  const auto file = folders.root() / "thin margins.bcfg";
  std::ofstream(file) << "[Active]\nRight Margin=100\nLeft Margin=100\nBottom Margin=100\nTop Margin=100\n"
                         "PaperSize=A4\n";
  EachPath(
      [&](ui::Dialog d) {
        ui::script::onNextFileDialog(file.string());
        ASSERT_TRUE(ui::user::menuCommand(d, CmdLoadSettings));
        ChooseMedium(d, kDarkFoil);
      },
      [&](ui::Dialog d, const PresetPath& path) {
        SCOPED_TRACE(path.name);
        ChooseMedium(d, 101);
        const float top = path.resetsMargins ? 12.96f : 1, bottom = path.resetsMargins ? 13.07f : 1;
        const float side = path.resetsMargins ? 12.96f : 1;
        EXPECT_NEAR(platform::LeadingNumber(ReadUserSetting("Active", "Top Margin")) / 100, top, 1e-3);
        EXPECT_NEAR(platform::LeadingNumber(ReadUserSetting("Active", "Left Margin")) / 100, side, 1e-3);
        EXPECT_NEAR(Page().printableWidthPt, 595 - 2 * side, 1e-3);
        EXPECT_NEAR(Page().printableHeightPt, 842 - top - bottom, 1e-3);
      });
}

// The reset stores millimetres; after inches were chosen, the unit label and
// the size fields show millimetres too, and a typed size is read in them.
TEST_F(PresetReapplyTest, TheResetShowsTheUnitItStores) {
  EachPath(
      [](ui::Dialog d) {
        ui::script::onNextModal([](ui::Dialog units) {
          ui::user::click(units, UnitsInchesOption);
          ui::user::click(units, UnitsOkButton);
        });
        ASSERT_TRUE(ui::user::menuCommand(d, CmdUnits));
        ASSERT_EQ(ui::text(d, UnitLabel), Text(2));
      },
      [](ui::Dialog d, const PresetPath& path) {
        if (!path.resetsMargins) return; // only the reset stores a unit
        SCOPED_TRACE(path.name);
        EXPECT_EQ(ReadUserSetting("Active", "Unit"), "M");
        EXPECT_EQ(ui::text(d, UnitLabel), Text(4));
        EXPECT_EQ(ui::text(d, XSizeEdit), image::SizeFieldText(Page().printWidthPt, "M"));
        EXPECT_EQ(ui::text(d, YSizeEdit), image::SizeFieldText(Page().printHeightPt, "M"));

        ASSERT_TRUE(ui::user::typeText(d, XSizeEdit, "100"));
        ASSERT_TRUE(ui::user::pressEnter(d));
        EXPECT_NEAR(Page().printWidthPt, 100 * 72 / 25.4, 0.01);
        EXPECT_EQ(ui::text(d, YSizeEdit), image::SizeFieldText(Page().printHeightPt, "M"));
      });
}
