// The main window as built: controls at their rectangles with their texts
// and first states, the headings, the repairs and the start state.
#include "main_window_fixture.h"

#include "image/curves/tone_curves.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_geometry.h"
#include "windows/shell/window/main_window_ids.h"

#include <optional>

using namespace shell;
using shelltest::MainWindowTest;

namespace {

// One control's expected look; the first test compares every field against the live dialog, and
// the defaults (enabled, unchecked) let most rows give only id, rectangle and text.
struct Expected {
  int id;
  ui::Rect rect;
  std::string text; // "" where the first medium's preset decides
  bool enabled = true;
  std::optional<bool> checked = false; // none where the preset decides
};

// A sample of every panel; drop-down lists show their closed height.
const Expected kSample[] = {
    {SubtitleLabel, {8, 64, 222, 20}, "Print Utility For ******"},
    {StatusLabel, {5, 102, 232, 20}, "<<<<<  Conversion progress >>>>>"},
    {PrinterCombo, {9, 127, 222, ui::ComboHeight}, "OKI C711WT(PS)"},
    {MediaTypeCombo, {8, 177, 222, ui::ComboHeight}, "Printer Setting"},
    {TrayCombo, {8, 277, 222, ui::ComboHeight}, "AUTO"},
    {CopiesEdit, {8, 325, 35, 20}, "1"},
    {CopiesLabel, {64, 328, 96, 16}, "Copies"},
    {PrintButton, {8, 358, 222, 40}, "Print", false},
    {PatternPrintButton, {8, 403, 222, 30}, "Pattern Print", false},
    {DisplayWhiteCheck, {257, 24, 140, 20}, "Display White", false, false},
    {ThresholdOnCheck, {257, 48, 140, 20}, "Threshold on", false, std::nullopt},
    {PrintWhiteCheck, {256, 72, 140, 20}, "Print White", true, true},
    {PrintCmyCheck, {256, 96, 120, 20}, "Print CMY", true, true},
    {PreviewGraphic, {698, 2, 310, 438}, ""},
    {WhiteThresholdValueLabel, {631, 80, 37, 20}, ""},
    {WhiteDensityValueLabel, {632, 35, 37, 20}, ""},
    {WhiteDensityTrackbar, {400, 32, 232, 23}, "", false},
    {WhiteThresholdLabel, {406, 100, 221, 20}, "Add White Threshold"},
    {MirrorCheck, {256, 144, 120, 20}, "Mirror", true, std::nullopt},
    {FlipCheck, {256, 184, 120, 20}, "Flip"},
    {PatternPreviewCheck, {256, 264, 163, 20}, "Pattern Preview"},
    {ContrastTrackbar, {444, 211, 185, 28}, ""},
    {BrightnessValueLabel, {634, 175, 35, 20}, "0%"},
    {ContrastResetButton, {420, 222, 20, 20}, ""},
    {ContrastLabel, {507, 249, 60, 20}, "Contrast"},
    {DpiEdit, {290, 401, 50, 23}, "0"},
    {ZoomEdit, {408, 401, 50, 23}, "100.0%"},
    {XCopyEdit, {254, 298, 40, 23}, "1"},
    {UnitLabel, {392, 349, 44, 20}, "mm"},
    {TotalCopiesEdit, {388, 298, 50, 23}, "1", false},
    {AutoTileCheck, {447, 298, 141, 20}, "Automatic Tile"},
    {FitToPageButton, {493, 396, 162, 31}, "Fit to Page"},
    {AlignCentreOption, {620, 327, 20, 20}, "", true, true},
    {AlignBottomLeftOption, {600, 357, 20, 20}, ""},
    {SwatchButton(1), {672, 4, 20, 20}, ""},
    {SwatchButton(3), {672, 319, 20, 20}, ""},
    {SwatchButton(17), {672, 340, 20, 50}, ""},
};

} // namespace

TEST_F(MainWindowTest, ControlsStandAtTheirPlacesWithTextsAndFirstStates) {
  RunMainWindow([](ui::Dialog d) {
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File");
    for (const auto& e : kSample) {
      // One loop checks every row, so the control id tags each failure to show which row broke.
      SCOPED_TRACE(e.id);
      // ASSERT returns from the lambda, so the remaining rows go unchecked once one control is
      // missing.
      ASSERT_TRUE(ui::exists(d, e.id));
      EXPECT_EQ(ui::rect(d, e.id), e.rect);
      if (!e.text.empty()) EXPECT_EQ(ui::text(d, e.id), e.text);
      EXPECT_EQ(ui::isEnabled(d, e.id), e.enabled);
      if (e.checked) EXPECT_EQ(ui::isChecked(d, e.id), *e.checked);
    }
    // The FaceUp Exit check is absent with the default printer; the Pro9420WT test below shows it
    // built.
    EXPECT_FALSE(ui::exists(d, FaceUpExitCheck));
    // The tray list holds three entries, the third being "Tray 1", while the table expects the
    // closed combo to show "AUTO".
    EXPECT_EQ(ui::itemCount(d, TrayCombo), 3);
    EXPECT_EQ(ui::itemText(d, TrayCombo, 2), "Tray 1");
    // The brightness trackbar sits at 50 while the table expects its value label to read "0%".
    EXPECT_EQ(ui::position(d, BrightnessTrackbar), 50);
    // Control slots.
    EXPECT_EQ(ui::userSlot(d, PrintButton, PrinterFamilySlot), 0);
    EXPECT_EQ(ui::userSlot(d, BackgroundRemovalCheck, FilmMediaFlagSlot), 0);
    EXPECT_EQ(ui::userSlot(d, AlignCentreOption, AlignmentCodeSlot), 0);
    // Nothing to print yet; the toner order is for the 8432 only.
    EXPECT_FALSE(ui::isMenuItemEnabled(d, CmdPrint));
    EXPECT_FALSE(ui::isMenuItemEnabled(d, CmdPrintBlankPage));
    EXPECT_FALSE(ui::isMenuItemEnabled(d, CmdTonerOrder));
    // Open stays enabled with no picture loaded, unlike the print commands above.
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdOpenFile));
  });
}

TEST_F(MainWindowTest, FaceUpExitAndFamilyFollowTheModel) {
  // With the model set to Pro9420WT, the printer combo holds only the one matching printer of the
  // three offered.
  UsePrinters(shelltest::ThreePrinters(), "Pro9420WT");
  RunMainWindow([](ui::Dialog d) {
    ASSERT_TRUE(ui::exists(d, FaceUpExitCheck));
    EXPECT_EQ(ui::rect(d, FaceUpExitCheck), (ui::Rect{140, 327, 100, 20}));
    EXPECT_EQ(ui::text(d, FaceUpExitCheck), "FaceUp Exit");
    EXPECT_TRUE(ui::isChecked(d, FaceUpExitCheck));
    // The family slot reads 2 for this model, where the default printer gives 0.
    EXPECT_EQ(ui::userSlot(d, PrintButton, PrinterFamilySlot), 2);
    EXPECT_EQ(ui::itemCount(d, PrinterCombo), 1);
    EXPECT_EQ(ui::text(d, PrinterCombo), "OKI Pro9420WT(PS)");
  });
}

TEST_F(MainWindowTest, Model8432StartsWithTheStoredTonerOrder) {
  UsePrinters({{"OKI Pro8432WT", "OKI"}}, "Pro8432WT");
  // Defaults are written first, so the stored toner order is the only key changed from them.
  WriteDefaultSettings();
  WriteUserSetting("Active", "T_ORDER", "WF");
  RunMainWindow([](ui::Dialog d) {
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdTonerOrder));
    EXPECT_FALSE(ui::exists(d, FaceUpExitCheck));
  });
  // The tone curves after the run equal the white-first set, so the stored "WF" order took effect
  // at start.
  EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), image::kWhiteFirstCurvesText);
}

TEST_F(MainWindowTest, HeadingsFollowTheirTexts) {
  const HeadingRule builtIn = ComputeHeadingRule("White Controls");
  // The label is 7 pixels per character: "White Controls" has 14, giving 98, and each side line
  // takes (412 - 98) / 2 = 157.
  EXPECT_EQ(builtIn.labelWidth, 98);
  EXPECT_EQ(builtIn.sideWidth, 157);
  const HeadingRule twenty = ComputeHeadingRule(std::string(20, 'x'));
  // Twenty characters give 140, leaving (412 - 140) / 2 = 136 per side, so the heading always
  // spans 412 pixels.
  EXPECT_EQ(twenty.labelWidth, 140);
  EXPECT_EQ(twenty.sideWidth, 136);
  // Seventy characters give a 490 label, wider than 412, so the side width clamps to 0.
  EXPECT_EQ(ComputeHeadingRule(std::string(70, 'x')).sideWidth, 0); // never a negative line
  // "Weiß" is five bytes in UTF-8 but four characters, so 4 × 7 = 28.
  EXPECT_EQ(ComputeHeadingRule("Wei\xC3\x9F").labelWidth, 28);      // characters, not bytes

  // A 20-character image heading text should give the 140 and 136 widths traced above.
  LanguageTexts()[261] = "Bildeinstellungen 20";
  RunMainWindow([](ui::Dialog d) {
    // The white heading runs 255 + 157 = 412, then the label to 510, then the line to 667.
    EXPECT_EQ(ui::rect(d, WhiteHeadingLeftLine), (ui::Rect{255, 14, 157, 2}));
    EXPECT_EQ(ui::rect(d, WhiteHeadingLabel), (ui::Rect{412, 7, 98, 16}));
    EXPECT_EQ(ui::rect(d, WhiteHeadingRightLine), (ui::Rect{510, 14, 157, 2}));
    EXPECT_EQ(ui::rect(d, ImageHeadingLeftLine), (ui::Rect{255, 135, 136, 2}));
    // The image heading starts at the same 255 and ends at the same 667: 391 + 140 = 531, plus
    // 136.
    EXPECT_EQ(ui::rect(d, ImageHeadingLabel), (ui::Rect{391, 129, 140, 16}));
    EXPECT_EQ(ui::rect(d, ImageHeadingRightLine), (ui::Rect{531, 135, 136, 2}));
    EXPECT_EQ(ui::rect(d, AlignHeadingLabel), (ui::Rect{412, 278, 98, 16}));
    EXPECT_EQ(ui::rect(d, AlignHeadingRightLine), (ui::Rect{510, 285, 157, 2}));
  });
}

TEST_F(MainWindowTest, StoredGeometryNeedsAHeightOf438) {
  MainWindowLayout layout;
  const ui::Size desktop{1920, 1080};
  // The texts are x, y, width, height and preview width; a height of 437 is below the 438 needed.
  WindowPlace p = ApplyStoredGeometry({"100", "50", "1100", "437", "393"}, desktop, layout);
  EXPECT_FALSE(p.stored);
  EXPECT_EQ(p.x, 458); // (1920 - 1005) / 2 = 457.5, to even
  // Rejected geometry leaves the window placed by the default layout rather than at the stored
  // 100, 50.
  EXPECT_EQ(p.y, 298);
  EXPECT_EQ(layout.previewWidth, 310);
  EXPECT_EQ(layout.mainDialogHeight, 511);

  p = ApplyStoredGeometry({"100", "50", "1100", "438", "393"}, desktop, layout);
  EXPECT_TRUE(p.stored);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 50);
  EXPECT_EQ(layout.mainDialogHeight, 438);
  EXPECT_EQ(layout.mainDialogWidth, 1100);
  EXPECT_EQ(layout.previewWidth, 393);
  EXPECT_EQ(layout.savedPreviewWidth, 393);
  EXPECT_EQ(layout.previewHeight, 556); // 1.414 x 393 = 555.7

  MainWindowLayout unused;
  // A negative x discards the stored place just as a short height does.
  EXPECT_FALSE(ApplyStoredGeometry({"-1", "50", "1100", "600", "393"}, desktop, unused).stored);
  // Empty texts are not taken as stored geometry either.
  EXPECT_FALSE(ApplyStoredGeometry({"", "", "", "", ""}, desktop, unused).stored);
}

TEST_F(MainWindowTest, StoredGeometryIsKeptSaneAndOnTheDesktop) {
  MainWindowLayout layout;
  // An x and y far off the desktop, a width that is not a number and a preview width of 0 still
  // count as stored, each repaired.
  const WindowPlace p = ApplyStoredGeometry({"5000", "3000", "x", "900", "0"}, {1920, 1080}, layout);
  EXPECT_TRUE(p.stored);
  EXPECT_EQ(layout.previewWidth, 306); // a 0 preview would make a negative page picture
  EXPECT_GE(layout.mainDialogWidth, 1013);
  // The window is pushed back so its right edge meets the desktop's edge at 1920.
  EXPECT_EQ(p.x, 1920 - layout.mainDialogWidth);
  EXPECT_EQ(p.y, 1080 - 900);
  EXPECT_GT(PagePictureSize(layout.previewWidth).w, 0);
}

TEST_F(MainWindowTest, PagePictureByPreviewWidth) {
  // Below 300 gives picture 102, 300 to 449 gives 139, 450 to 599 gives 104, and from 600 it is
  // 105.
  const std::pair<int, int> cases[] = {{299, 102}, {300, 139}, {449, 139}, {450, 104}, {599, 104}, {600, 105}};
  for (const auto& [width, bitmap] : cases) EXPECT_EQ(PagePictureNumber(width), bitmap) << width;
  // A 310-wide preview gets a 304 × 430 page picture, about the 1.414 A4 ratio.
  EXPECT_EQ(PagePictureSize(310), (ui::Size{304, 430}));
}

TEST_F(MainWindowTest, RepairsMarginsUnitAndPatternSetup) {
  WriteDefaultSettings();
  WriteUserSetting("Active", "Top Margin", "1200");
  WriteUserSetting("Active", "Left Margin", "2000");
  WriteUserSetting("Active", "Right Margin", "");
  WriteUserSetting("Active", "Bottom Margin", "1307");
  WriteUserSetting("Active", "Unit", "m");
  RunMainWindow([](ui::Dialog d) { EXPECT_EQ(ui::text(d, UnitLabel), "mm"); });
  // Margins are stored in hundredths of a point; 1200 is below the 1296 floor and is raised to it.
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1296");
  EXPECT_EQ(ReadUserSetting("Active", "Left Margin"), "2000");
  // The empty right margin is also replaced by 1296.
  EXPECT_EQ(ReadUserSetting("Active", "Right Margin"), "1296");
  EXPECT_EQ(ReadUserSetting("Active", "Bottom Margin"), "1307");
  // The lowercase unit "m" is stored back as "M", and the label above still reads "mm".
  EXPECT_EQ(ReadUserSetting("Active", "Unit"), "M");
  EXPECT_EQ(ReadUserSetting("RIP Patten Setup", "Shape"), "Ellipse");
  EXPECT_EQ(ReadUserSetting("RIP Patten Setup", "SizeX"), "2");
  // Left 2000 is 20 points, kept; the raised right is 12.96 points.
  EXPECT_FLOAT_EQ(Page().printableWidthPt, 595 - (20.0f + 12.96f));
  EXPECT_FLOAT_EQ(Page().printableHeightPt, 842 - (12.96f + 13.08f)); // 1307 counts as 13.08
}

// Stored margins that the repair lets through but that leave no page on
// the A4 the window starts with (a hand-edited or damaged file) all go back
// to what the repair writes: the printable area lies within the paper.
TEST_F(MainWindowTest, MarginsThatLeaveNoPageAreRepairedAtStart) {
  // Key order matches each case's columns: top, left, right, bottom.
  const std::array<const char*, 4> sides{"Top Margin", "Left Margin", "Right Margin", "Bottom Margin"};
  const std::array<std::array<const char*, 4>, 5> cases{{
      {"1296", "30000", "30000", "1307"}, // wider than the paper together
      {"42100", "1296", "1296", "42200"}, // taller than the paper together
      {"90000", "1296", "1296", "1307"},  // one side alone
      {"1296", "1e39", "1296", "1307"},   // not finite once read
      {"-5000", "1296", "-1e39", "1307"}, // negative
  }};
  for (const auto& stored : cases) {
    SCOPED_TRACE(std::string(stored[0]) + " " + stored[1] + " " + stored[2] + " " + stored[3]);
    // Each case starts from fresh defaults so no earlier repair carries over.
    WriteDefaultSettings();
    for (int i = 0; i < 4; ++i) WriteUserSetting("Active", sides[i], stored[i]);
    // The empty lambda is enough: the start itself repairs the margins.
    RunMainWindow([](ui::Dialog) {});
    const std::array<const char*, 4> repaired{"1296", "1296", "1296", "1307"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadUserSetting("Active", sides[i]), repaired[i]) << sides[i];
    // With left and right both back at 1296, the width is 595 less 2 × 12.96.
    EXPECT_FLOAT_EQ(Page().printableWidthPt, 595 - 2 * 12.96f);
    EXPECT_FLOAT_EQ(Page().printableHeightPt, 842 - (12.96f + 13.08f));
  }
}

TEST_F(MainWindowTest, UnitLabelFromTheStoredUnit) {
  // Only the capitals I, C and M pick their labels; lowercase "i" falls back to mm.
  const std::pair<const char*, const char*> cases[] = {{"I", "Inch"}, {"C", "cm"}, {"M", "mm"}, {"i", "mm"}};
  for (const auto& [unit, shown] : cases) {
    WriteDefaultSettings();
    WriteUserSetting("Active", "Unit", unit);
    RunMainWindow([shown = std::string(shown)](ui::Dialog d) { EXPECT_EQ(ui::text(d, UnitLabel), shown); });
  }
  // After the last case, "i", the stored unit has been rewritten as "M".
  EXPECT_EQ(ReadUserSetting("Active", "Unit"), "M");
}

TEST_F(MainWindowTest, OldSettingsVersionGetsTheDefaultsAgain) {
  // A stored version of 2.1 makes the start write the defaults again and mark the file 2.2.
  WriteUserSetting("INI_INF", "Version", "2.1");
  WriteUserSetting("Active", "TonerPercent", "70");
  WriteUserSetting("Active", "Zup I Sheet", "1");
  RunMainWindow([](ui::Dialog) {});
  EXPECT_EQ(ReadUserSetting("INI_INF", "Version"), "2.2");
  // A key the defaults hold is reset, so 70 goes back to 50.
  EXPECT_EQ(ReadUserSetting("Active", "TonerPercent"), "50");
  EXPECT_EQ(ReadUserSetting("Active", "Zup I Sheet"), "1"); // keys outside the defaults stay
}

TEST_F(MainWindowTest, StoredPrinterIsFoundByItsBeginning) {
  // Two names differ only in letter case, and one lacks the "OKI" start, to show how the stored
  // name is matched.
  UsePrinters({{"OKI C711WT(PS) Office", ""}, {"oki c711wt(ps) Lab", ""}, {"Another C711WT", ""}}, "C711WT");
  WriteDefaultSettings();
  WriteUserSetting("Active", "Printer", "OKI C711WT(PS) L");
  // "OKI C711WT(PS) L" is the start of the second name when case is ignored, but not of the first.
  RunMainWindow([](ui::Dialog d) { EXPECT_EQ(ui::text(d, PrinterCombo), "oki c711wt(ps) Lab"); });
  WriteUserSetting("Active", "Printer", "Gone printer");
  // A stored name that starts no listed printer leaves the combo on "Another C711WT".
  RunMainWindow([](ui::Dialog d) { EXPECT_EQ(ui::text(d, PrinterCombo), "Another C711WT"); });
}

TEST_F(MainWindowTest, RebuildWithAnImageKeepsItsName) {
  image::ImageState().imageLoaded = true;
  image::ImageState().imagePath = "/pictures/cat.png";
  // The caption takes only the file name of the loaded picture, not its folder.
  EXPECT_EQ(MainDialogCaption(), "Quillmere Pro - cat.png");
  // Clearing the image state brings back the "No File" caption.
  image::ImageState() = {};
  EXPECT_EQ(MainDialogCaption(), "Quillmere Pro - No File");
}
