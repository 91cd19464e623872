// Print from the Pattern Print Setup dialog over the running main window:
// the pattern mode is set on the main window's Pattern Print button while
// the Print command runs, and cleared afterwards.
#include "windows/pattern/setup/pattern_setup_dialog.h"

#include "windows/shell/main_window_fixture.h"
#include "windows/shell/main_window_scenarios.h"

#include "pattern/shape_fixtures.h"

#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/pattern/mask/main_window_mask.h"
#include "windows/print/statistics/cost_report_dialog.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_window_ids.h"

#include <vector>

using namespace shell;

namespace {

class PatternSetupPrint : public shelltest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    shelltest::InstallProfiles(folders.program());
    picture_ = folders.root() / "wide.bmp";
    shelltest::WriteTestBmp(picture_, 120, 80, 72);
  }
  std::filesystem::path picture_;
};

TEST_F(PatternSetupPrint, ThePatternModeIsSetOnlyWhileThePrintRuns) {
  RunMainWindow([this](ui::Dialog main) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(main, picture_));
    WriteUserSetting("Active", "Printer", "");
    std::vector<std::intptr_t> modeDuringPrint;
    std::string printerDuringPrint;
    ui::script::onNextModal([&](ui::Dialog d) {
      ASSERT_TRUE(ui::isEnabled(d, pattern::PatternSetupPrintButton));
      ui::user::typeText(d, pattern::PatternGapEdit, "2.5"); // saved by the print, unlimited
      EXPECT_EQ(ui::userSlot(main, PatternPrintButton, PatternPrintModeSlot), 0);
      ASSERT_TRUE(ui::user::click(d, pattern::PatternSetupPrintButton));
      EXPECT_EQ(ui::text(d, pattern::PatternSavedGlyph), std::string(pattern::kPatternSavedText));
      ui::user::click(d, pattern::PatternExitButton);
    });
    pattern::ShowPatternSetupDialog(main, [&](ui::Dialog printed) {
      EXPECT_EQ(printed, main);
      modeDuringPrint.push_back(ui::userSlot(main, PatternPrintButton, PatternPrintModeSlot));
      printerDuringPrint = ReadUserSetting("Active", "Printer");
    });
    EXPECT_EQ(modeDuringPrint, (std::vector<std::intptr_t>{1}));
    EXPECT_EQ(printerDuringPrint, ui::text(main, PrinterCombo));
    EXPECT_EQ(ui::userSlot(main, PatternPrintButton, PatternPrintModeSlot), 0);
    EXPECT_EQ(ReadUserSetting("RIP Patten Setup", "Gap"), "2.5");
  });
}

// The dialog keeps the first 24 characters of the printer's name, never
// half of one.
TEST_F(PatternSetupPrint, ThePrinterIsStoredCutTo24Characters) {
  const std::string name = "OKI C711WT(PS) Upstairs\xC3\xBC office"; // "ü" is the 24th character
  UsePrinters({{name, ""}}, "C711WT");
  RunMainWindow([&](ui::Dialog main) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(main, picture_));
    ASSERT_EQ(ui::text(main, PrinterCombo), name);
    ui::script::onNextModal([](ui::Dialog d) {
      ASSERT_TRUE(ui::user::click(d, pattern::PatternSetupPrintButton));
      ui::user::click(d, pattern::PatternExitButton);
    });
    pattern::ShowPatternSetupDialog(main, [](ui::Dialog) {});
    EXPECT_EQ(ReadUserSetting("Active", "Printer"), "OKI C711WT(PS) Upstairs\xC3\xBC");
  });
}

TEST_F(PatternSetupPrint, ThePatternPrintButtonOpensTheDialogAndPrintsThroughThePrintCommand) {
  WriteUserSetting("Stats", "Option", "1"); // the job is made and its cost shown; nothing is sent
  RunMainWindow([this](ui::Dialog main) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(main, picture_));
    RunPrintStateTimer(main);
    bool reported = false;
    ui::script::onNextModal([&](ui::Dialog d) {
      EXPECT_EQ(ui::caption(d), Text(240));
      ui::script::onNextModal([&](ui::Dialog report) {
        reported = !ui::text(report, print::CostReportTextLabel).empty();
        ui::closeDialog(report);
      });
      ui::user::click(d, pattern::PatternSetupPrintButton);
      ui::user::click(d, pattern::PatternExitButton);
    });
    ASSERT_TRUE(ui::user::click(main, PatternPrintButton));
    EXPECT_EQ(ui::script::pendingModalActions(), 0);
    EXPECT_TRUE(reported); // the print ran up to its job
    EXPECT_FALSE(ReadUserSetting("Stats", "Ypixel").empty());
    EXPECT_EQ(ui::userSlot(main, PatternPrintButton, PatternPrintModeSlot), 0);
  });
}

// A typed screen angle is read by one rule: the preview shows the angle
// that prints and that is stored (45 exactly when the number is 45).
TEST_F(PatternSetupPrint, ATypedScreenAngleIsPreviewedPrintedAndStoredAlike) {
  WriteUserSetting("RIP Patten Setup", "Shape", "Ellipse");
  WriteUserSetting("RIP Patten Setup", "Gap", "1");
  struct Result {
    raster::BitmapBits preview;
    image::PatternMask mask;
    std::string stored;
  };
  RunMainWindow([this](ui::Dialog main) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(main, picture_));
    const auto typed = [main](const char* text) {
      Result r;
      ui::script::onNextModal([&](ui::Dialog d) {
        ASSERT_TRUE(ui::user::typeText(d, pattern::PatternScreenCombo, text));
        ASSERT_TRUE(ui::user::pressEnter(d)); // redraws from the boxes
        r.preview = ui::picture(d, pattern::PatternSetupGraphic);
        ui::user::click(d, pattern::PatternSetupPrintButton);
        ui::user::click(d, pattern::PatternExitButton);
      });
      pattern::ShowPatternSetupDialog(main, [&](ui::Dialog) { r.mask = pattern::BuildPrintPatternMask(); });
      r.stored = ReadUserSetting("RIP Patten Setup", "Screen");
      return r;
    };
    const Result at45 = typed("45"), at0 = typed("0");
    ASSERT_FALSE(at45.preview == at0.preview);
    ASSERT_NE(at45.mask, at0.mask);
    const struct {
      const char* text;
      bool is45;
    } cases[] = {{"4", false}, {"045", true}, {"45.0", true}, {"", false}, {"30", false}, {"450", false},
                 {" 45 deg", true}, {"0", false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      const Result r = typed(c.text);
      const Result& want = c.is45 ? at45 : at0;
      EXPECT_TRUE(r.preview == want.preview);
      EXPECT_EQ(r.mask, want.mask);
      EXPECT_EQ(r.stored, c.is45 ? "45" : "0");
    }
  });
}

// A pattern that leaves no toner on the picture is refused with a message
// and no job is made: shapes so deep that they cover the whole picture with
// Invert Pattern, and a library shape whose rows run backwards (its row
// factor below -1) so that no shape is drawn. Not inverted, the same deep
// shapes print (toner everywhere).
TEST_F(PatternSetupPrint, APatternWithoutTonerIsRefusedWithAMessage) {
  const auto large = folders.root() / "large.bmp";
  shelltest::WriteTestBmp(large, 600, 600, 300);
  const auto lib = folders.root() / "shape.lib";
  pattern::ShapeRecord squashed = patterntest::Square("Squashed");
  squashed.rowGapFactor0 = squashed.rowGapFactor45 = -3;
  patterntest::WriteLibrary(lib, {squashed});
  WriteUserSetting("Active", "Shape Library", lib.string());
  WriteUserSetting("Stats", "Option", "1"); // a job that is made shows its cost report instead
  const struct {
    const char *shape, *gap, *mask;
    bool refused;
  } cases[] = {{"Ellipse", "-9.83", " 1", true}, {"Ellipse", "-9.83", " 0", false}, {"Squashed", "1", " 0", true}};
  RunMainWindow([&](ui::Dialog main) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(main, large));
    RunPrintStateTimer(main);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.shape) + " " + c.gap + c.mask);
      for (const auto& [key, value] : {std::pair{"Shape", c.shape}, std::pair{"SizeX", "10"}, std::pair{"SizeY", "10"},
                                       std::pair{"Gap", c.gap}, std::pair{"Screen", "0"}, std::pair{"Mask", c.mask}})
        WriteUserSetting("RIP Patten Setup", key, value);
      ui::script::reset();
      bool reported = false;
      ui::script::onNextModal([&](ui::Dialog d) {
        ui::script::onNextModal([&](ui::Dialog report) {
          reported = true;
          ui::closeDialog(report);
        });
        ui::user::typeText(d, pattern::PatternGapEdit, c.gap); // saved by the print as typed
        ui::user::click(d, pattern::PatternSetupPrintButton);
        ui::user::click(d, pattern::PatternExitButton);
      });
      ASSERT_TRUE(ui::user::click(main, PatternPrintButton));
      EXPECT_EQ(reported, !c.refused);
      const auto& shown = ui::script::shownMessages();
      if (c.refused) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "The pattern leaves no toner on the picture.\nUnable to print the pattern");
        EXPECT_EQ(shown[0].icon, ui::MsgIcon::Error);
        EXPECT_NE(ui::text(main, StatusLabel), "Sent to Printer");
      } else {
        EXPECT_TRUE(shown.empty());
      }
    }
  });
}

TEST_F(PatternSetupPrint, WithoutAnImagePrintStaysDisabled) {
  RunMainWindow([](ui::Dialog main) {
    bool enabled = true, clicked = true;
    ui::script::onNextModal([&](ui::Dialog d) {
      enabled = ui::isEnabled(d, pattern::PatternSetupPrintButton);
      ui::user::moveTrackbar(d, pattern::PatternHeightTrackbar, 30); // a redraw enables nothing
      clicked = ui::user::click(d, pattern::PatternSetupPrintButton);
      ui::user::click(d, pattern::PatternExitButton);
    });
    int prints = 0;
    pattern::ShowPatternSetupDialog(main, [&](ui::Dialog) { ++prints; });
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(clicked);
    EXPECT_EQ(prints, 0);
  });
}

} // namespace
