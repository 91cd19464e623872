// The printer list of the model in use, the print-state timer, the Load
// Defaults reset and applying a start-up record to the window.
#include "main_window_fixture.h"
#include "main_window_scenarios.h"

#include "image/curves/tone_curves.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "windows/pattern/setup/pattern_setup_dialog.h"
#include "windows/shell/settings/settings_to_controls.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

// Returns the text of every item in the list, in list order, so a whole list is compared in one
// expectation; an empty list gives an empty vector.
std::vector<std::string> ItemsOf(ui::Dialog d, int id) {
  std::vector<std::string> out;
  for (int i = 0; i < ui::itemCount(d, id); ++i) out.push_back(ui::itemText(d, id, i));
  return out;
}

} // namespace

// Each case builds the window with its own spooler list and model, and expects only the printers
// of that model to be listed, in the order shown, with the first one selected.
TEST_F(MainWindowTest, PrinterListHoldsThePrintersOfTheModel) {
  struct Case {
    const char* model;
    std::vector<print::SpoolerPrinterInfo> printers;
    std::vector<std::string> listed;
  };
  // The third case shows that matching ignores letter case and takes more than one printer; the
  // last case lists nothing, because no printer fits the model.
  const Case cases[] = {
      {"C711WT", shelltest::ThreePrinters(), {"OKI C711WT(PS)"}},
      {"Pro9420WT", shelltest::ThreePrinters(), {"OKI Pro9420WT(PS)"}},
      {"pro711WT", {{"oki c711wt", ""}, {"Zeta PRO711WT", ""}, {"OKI C920WT", ""}}, {"oki c711wt", "Zeta PRO711WT"}},
      {"C711WT", {{"Office Laser", ""}}, {}},
  };
  // UsePrinters runs before each RunMainWindow, so every case starts from its own list and nothing
  // carries over between cases.
  for (const auto& c : cases) {
    UsePrinters(c.printers, c.model);
    RunMainWindow([&c](ui::Dialog d) {
      EXPECT_EQ(ItemsOf(d, PrinterCombo), c.listed) << c.model;
      // With no items there is no selection, so the index is -1 rather than 0.
      EXPECT_EQ(ui::selection(d, PrinterCombo), c.listed.empty() ? -1 : 0);
    });
  }
}

// A stored name whose 40th character is not ASCII still selects its printer.
TEST_F(MainWindowTest, StoredPrinterWithAnUmlautIsSelectedAgain) {
  // "OKI C711WT(PS) Upstairs" is 23 characters; resizing to 39 pads it with 16 dashes, so the next
  // two bytes, the UTF-8 "ü", form the 40th character, and "ro" makes the name run past it.
  std::string office = "OKI C711WT(PS) Upstairs";
  office.resize(39, '-');
  office += "\xC3\xBC"; // the 40th character, "ü"
  office += "ro";
  UsePrinters({{"OKI C711WT(PS) Annex", ""}, {office, ""}}, "C711WT");
  // As in the tests below, the stored record carries this version next to the printer.
  WriteUserSetting("INI_INF", "Version", "2.2");
  WriteUserSetting("Active", "Printer", office);
  RunMainWindow([&office](ui::Dialog d) { EXPECT_EQ(ui::text(d, PrinterCombo), office); });
}

// The stored printer is selected where the list has it, whether the list is
// there when the window is built or the timer fills it later.
TEST_F(MainWindowTest, TheStoredPrinterIsSelectedWhetherTheListComesInTimeOrLate) {
  const std::vector<print::SpoolerPrinterInfo> printers = {{"OKI C711WT(PS) Upstairs", ""}, {"OKI C711WT(PS) Annex", ""}};
  struct Case {
    const char* stored;
    const char* selected;
  };
  const Case cases[] = {
      {"OKI C711WT(PS) Upstairs", "OKI C711WT(PS) Upstairs"},
      {"oki c711wt(ps) up   ", "OKI C711WT(PS) Upstairs"}, // the beginning of its name, case and blanks aside
      {"OKI C711WT(PS) Cellar", "OKI C711WT(PS) Annex"},     // not listed: the first
  };
  // Every case runs twice: once with the printers listed when the window is built, and once
  // starting empty and filled by the print-state timer.
  for (const bool late : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(late ? "late list, " : "list in time, ") + c.stored);
      UsePrinters(late ? std::vector<print::SpoolerPrinterInfo>{} : printers, "C711WT");
      WriteUserSetting("INI_INF", "Version", "2.2");
      WriteUserSetting("Active", "Printer", c.stored);
      RunMainWindow([&](ui::Dialog d) {
        if (late) {
          // This guards the late case, which would test nothing if the list were already filled
          // when the window was built.
          ASSERT_EQ(ui::itemCount(d, PrinterCombo), 0);
          // Only now does the spooler report the printers; the timer tick that follows is what
          // fills the list and selects the printer.
          UsePrinters(printers, "C711WT");
          RunPrintStateTimer(d);
        }
        EXPECT_EQ(ui::text(d, PrinterCombo), c.selected);
      });
    }
  }
}

// A print while the spooler lists no printer yet (it is slow at start-up)
// goes nowhere and says so; on every path that prints, the stored printer
// stays, and the list that arrives later selects it again.
TEST_F(MainWindowTest, APrintWithNoPrinterListedKeepsTheStoredPrinter) {
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "wide.bmp";
  shelltest::WriteTestBmp(picture, 120, 80, 72);
  const std::vector<print::SpoolerPrinterInfo> printers = {{"OKI C711WT(PS) Upstairs", ""},
                                                           {"OKI C711WT(PS) Annex", ""}};
  // Annex sorts before Upstairs, so a path that fell back to the first item would fail the final
  // check.
  const std::string stored = "OKI C711WT(PS) Upstairs"; // not the first of the sorted list
  struct Path {
    const char* name;
    std::function<bool(ui::Dialog)> print;
  };
  const Path paths[] = {
      {"Print button", [](ui::Dialog d) { return ui::user::click(d, PrintButton); }},
      {"Print command", [](ui::Dialog d) { return ui::user::menuCommand(d, CmdPrint); }},
      {"Pattern Print Setup", [](ui::Dialog d) {
         // This is set inside the modal handler, so the path counts as printed only when the menu
         // command ran and the dialog's Print button took the click.
         bool clicked = false;
         ui::script::onNextModal([&clicked](ui::Dialog dlg) {
           clicked = ui::user::click(dlg, pattern::PatternSetupPrintButton);
           ui::user::click(dlg, pattern::PatternExitButton);
         });
         return ui::user::menuCommand(d, CmdPatternPrintSetup) && clicked;
       }},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    // The spooler lists nothing for each path, so any print has nowhere to go.
    UsePrinters({}, "C711WT");
    WriteUserSetting("INI_INF", "Version", "2.2");
    WriteUserSetting("Active", "Printer", stored);
    RunMainWindow([&](ui::Dialog d) {
      ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
      ASSERT_EQ(ui::itemCount(d, PrinterCombo), 0);
      // Counting the messages beforehand lets the check demand exactly one new message from the
      // print, whatever the picture load showed.
      const std::size_t before = ui::script::shownMessages().size();
      ASSERT_TRUE(path.print(d));
      const auto& shown = ui::script::shownMessages();
      ASSERT_EQ(shown.size(), before + 1);
      EXPECT_EQ(shown.back().text, "The print was not sent to the printer.\nNo printer is chosen.");
      EXPECT_EQ(shown.back().icon, ui::MsgIcon::Error);
      // The failed print must not write the empty choice over the stored printer.
      EXPECT_EQ(ReadUserSetting("Active", "Printer"), stored);

      // Once the list arrives, one timer tick selects the stored printer again, proving it
      // survived the failed print.
      UsePrinters(printers, "C711WT");
      RunPrintStateTimer(d);
      EXPECT_EQ(ui::text(d, PrinterCombo), stored);
    });
  }
}

// With a printer but no image, the timer leaves printing disabled; once an image counts as loaded,
// the next tick enables every print control and command.
TEST_F(MainWindowTest, TimerRefillsAnEmptyListAndOffersPrintingWithAnImage) {
  UsePrinters({}, "C711WT");
  RunMainWindow([this](ui::Dialog d) {
    EXPECT_EQ(ui::itemCount(d, PrinterCombo), 0);
    UsePrinters({{"OKI C711WT(PS) new", ""}}, "C711WT");
    RunPrintStateTimer(d);
    EXPECT_EQ(ui::text(d, PrinterCombo), "OKI C711WT(PS) new");
    EXPECT_FALSE(ui::isEnabled(d, PrintButton));
    EXPECT_FALSE(ui::isMenuItemEnabled(d, CmdPrintBlankPage));

    // The flag is set directly instead of loading a picture, and the controls follow it only at
    // the next timer tick.
    image::ImageState().imageLoaded = true;
    RunPrintStateTimer(d);
    EXPECT_TRUE(ui::isEnabled(d, PrintButton));
    EXPECT_TRUE(ui::isEnabled(d, PatternPrintButton));
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdPrint));
    EXPECT_TRUE(ui::isMenuItemEnabled(d, CmdPrintBlankPage));
  });
}

TEST_F(MainWindowTest, LoadDefaultsResetsTheWindowAndTheSettings) {
  RunMainWindow([](ui::Dialog d) {
    ui::setChecked(d, RotateCheck, true);
    ui::setChecked(d, PrintCmyCheck, false);
    ui::setText(d, CopiesEdit, "7");
    WriteUserSetting("Active", "T_ORDER", "WF");
    WriteUserSetting("Active", "Left Margin", "3000");
    WriteUserSetting("Active", "Unit", "I");
    // The tone curves are changed to white-first here, so the reset has to bring back white-last,
    // matching T_ORDER "WL".
    image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteFirstCurvesText);

    LoadDefaultSettings(d);
    // Rotate is cleared only because no image is loaded; the next test shows it is kept when one
    // is.
    EXPECT_FALSE(ui::isChecked(d, RotateCheck)); // no image loaded
    EXPECT_TRUE(ui::isChecked(d, PrintCmyCheck));
    EXPECT_EQ(ui::text(d, CopiesEdit), "1");
    EXPECT_EQ(ui::position(d, WhiteThresholdTrackbar), 50);
    EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), "50%");
    EXPECT_EQ(ui::position(d, WhiteDensityTrackbar), 100);
    EXPECT_EQ(ReadUserSetting("Active", "T_ORDER"), "WL");
    // Margins are stored in hundredths of a point: 1296 is the 12.96 pt default.
    EXPECT_EQ(ReadUserSetting("Active", "Left Margin"), "1296");
    EXPECT_EQ(ReadUserSetting("Active", "Unit"), "M");
    EXPECT_EQ(ReadUserSetting("Others", "RightHand"), "1");
    EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), image::kWhiteLastCurvesText);
  });
}

TEST_F(MainWindowTest, LoadDefaultsKeepsTheRotationOfALoadedImage) {
  RunMainWindow([](ui::Dialog d) {
    // The caption names a picture file, and with it, Load Defaults keeps Rotate ticked.
    ui::setCaption(d, "Quillmere Pro - cat.png");
    ui::setChecked(d, RotateCheck, true);
    LoadDefaultSettings(d);
    EXPECT_TRUE(ui::isChecked(d, RotateCheck));
  });
}

TEST_F(MainWindowTest, ApplyingARecordSetsSlidersChecksAndUnit) {
  RunMainWindow([](ui::Dialog d) {
    // T_ORDER is emptied so the check at the end shows that applying a record writes "WL".
    WriteUserSetting("Active", "T_ORDER", "");
    // 144 × 72 pt is 2 × 1 inch, which gives the expected 5.08 × 2.54 in cm, "2.000" in inches and
    // 50.8 in mm.
    Page().printWidthPt = 144;
    Page().printHeightPt = 72;
    StartupSettings s;
    s.whiteDensityPercent = 70;
    s.whiteThresholdPercent = 93;
    s.displayWhite = 1;
    s.printWhite = 1;
    s.unitCode = 1;
    ApplySettingsToControls(d, s);
    EXPECT_EQ(ui::position(d, WhiteDensityTrackbar), 70);
    EXPECT_EQ(ui::text(d, WhiteDensityValueLabel), " 70%");
    EXPECT_EQ(ui::position(d, WhiteThresholdTrackbar), 93);
    EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), " 93%");
    EXPECT_TRUE(ui::isChecked(d, DisplayWhiteCheck));
    EXPECT_FALSE(ui::isChecked(d, ThresholdOnCheck));
    EXPECT_EQ(ui::text(d, UnitLabel), "cm");
    EXPECT_EQ(ui::text(d, XSizeEdit), "5.08");
    EXPECT_EQ(ui::text(d, YSizeEdit), "2.54");
    EXPECT_EQ(ReadUserSetting("Active", "T_ORDER"), "WL");

    // The same record is applied again with only the unit changed: code 2 shows inches with three
    // decimals and code 0 shows millimetres with one.
    s.unitCode = 2;
    ApplySettingsToControls(d, s);
    EXPECT_EQ(ui::text(d, UnitLabel), "Inch");
    EXPECT_EQ(ui::text(d, XSizeEdit), "2.000");
    s.unitCode = 0;
    ApplySettingsToControls(d, s);
    EXPECT_EQ(ui::text(d, XSizeEdit), "50.8");
  });
}
