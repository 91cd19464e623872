// Settings files on the real main window: save and load back, the file
// dialogs and [Directory] "Last Config", the read defaults and sentinels,
// the papers, a built-in file, and files that are not what they claim.
#include "main_window_fixture.h"
#include "main_window_scenarios.h"

#include <fstream>
#include <sys/stat.h>
#include <sstream>

#include "image/curves/tone_curves.h"
#include "platform/ini_file.h"
#include "platform/number_forms.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_file_loaders.h"
#include "shell/settings/settings_storage.h"
#include "support/guarded_fifo.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/settings/settings_files.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
namespace fs = std::filesystem;

namespace {

// A whole curve text that the tests put into the current curves before a save or load, so a later
// FormatCurvesHex comparison shows whether the load replaced the curves or kept them.
constexpr const char* kCurves = "FFF0A0B050600000FFF0A0B050600000FFF0A0B050600000";

// Fixture on the main window test: it writes files under folders.root(), reads them back byte for
// byte, sets the white controls and the paper combo, and drives the loaders by queuing the path
// that the next scripted file dialog returns.
class SettingsFilesTest : public shelltest::MainWindowTest {
protected:
  fs::path File(const char* name) { return folders.root() / name; }

  // Written in binary so "\n" reaches the loader exactly as the test wrote it; the temporary
  // stream closes at the end of the statement, so the file is complete before the load.
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  // Binary read so the "\r\n" line ends of a saved file are compared as they were written.
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Sets each trackbar together with its value label. The label text here is the bare number and
  // "%", while a load writes its own padded form (" 70%"), so a test can see that the load
  // replaced the label.
  static void SetWhiteControls(ui::Dialog d, int density, bool display, bool print, bool threshold, int percent) {
    ui::setPosition(d, WhiteDensityTrackbar, density);
    ui::setText(d, WhiteDensityValueLabel, std::to_string(density) + "%");
    ui::setChecked(d, DisplayWhiteCheck, display);
    ui::setChecked(d, PrintWhiteCheck, print);
    ui::setChecked(d, ThresholdOnCheck, threshold);
    ui::setPosition(d, WhiteThresholdTrackbar, percent);
    ui::setText(d, WhiteThresholdValueLabel, std::to_string(percent) + "%");
  }

  // Only moves the combo selection; page geometry is not applied, which is why the tests set
  // Page() sizes by hand where a later check depends on them.
  static void SelectPaper(ui::Dialog d, const std::string& item) {
    ui::setSelection(d, PaperSizeCombo, ui::findItemExact(d, PaperSizeCombo, item));
  }

  // Loads `file` through the chosen command; returns the status and record.
  static int Load(ui::Dialog d, const fs::path& file, StartupSettings& record, bool builtIn = false) {
    // An empty path gives the case where nothing is loaded: status 0 and no folder remembered.
    ui::script::onNextFileDialog(file.string());
    // The built-in loader opens in the all-users folder and leaves [Directory] "Last Config"
    // alone; both loaders return 1 when a file was taken and 0 when none was.
    return builtIn ? LoadBuiltInSettingsFile(d, record) : LoadSettingsFile(d, record);
  }
};

// Round trip: every value a file holds is set, saved through the menu, overwritten with other
// values, then loaded back through the menu and compared.
TEST_F(SettingsFilesTest, SaveThenLoadBringsEverythingBack) {
  const fs::path file = File("photo.bcfg");
  RunMainWindow([&](ui::Dialog d) {
    // Density 70, display on, print off, threshold on, percent 35: in the expected file these
    // become "White Mask %=70%", "Display= 1", "TonerOn= 0", "TonerSave= 1" and
    // "TonerPercent=35%".
    SetWhiteControls(d, 70, true, false, true, 35);
    // Margins are in hundredths of a point, and the file holds them in the order right, left,
    // bottom, top.
    WriteUserSetting("Active", "Right Margin", "1500");
    WriteUserSetting("Active", "Left Margin", "1400");
    WriteUserSetting("Active", "Bottom Margin", "1300");
    WriteUserSetting("Active", "Top Margin", "1200");
    SelectPaper(d, "A6 SEF");
    image::ParseCurvesHex(image::CurrentToneCurves(), kCurves);
    ui::script::onNextFileDialog(file.string());
    HandleMenuCommand(d, CmdSaveSettings);

    // The last dialog entry records the options the save command passed, so title, filter, default
    // extension and overwrite prompt can be checked.
    const auto& shown = ui::script::shownFileDialogs().back();
    EXPECT_TRUE(shown.save);
    EXPECT_EQ(shown.options.title, "Save Settings");
    ASSERT_EQ(shown.options.filters.size(), 1u);
    EXPECT_EQ(shown.options.filters[0].patterns, "*.bcfg");
    EXPECT_EQ(shown.options.defaultExt, "bcfg");
    EXPECT_TRUE(shown.options.confirmOverwrite);
    // The remembered folder is the folder of the saved file, with a trailing "/".
    EXPECT_EQ(ReadUserSetting("Directory", "Last Config"), folders.root().string() + "/");
    // With no T_ORDER written, the current curves go under [CYMW] and a fixed curve text under
    // [WYMC], in that order; every line ends in "\r\n".
    EXPECT_EQ(Contents(file), "[Active]\r\nWhite Mask %=70%\r\nDisplay= 1\r\nTonerOn= 0\r\nTonerSave= 1\r\n"
                              "TonerPercent=35%\r\nRight Margin=1500\r\nLeft Margin=1400\r\nBottom Margin=1300\r\n"
                              "Top Margin=1200\r\nPaperSize=A6 SEF\r\n[CYMW]\r\nProfile=" + std::string(kCurves) +
                              "\r\n[WYMC]\r\nProfile=FFFDFAB584610000FFFDABCD66750000FFFDA2F7607D0000\r\n");

    // Everything elsewhere, then the file back through the menu command.
    SetWhiteControls(d, 20, false, true, false, 90);
    // Default margins read back as "1296 1296 1296 1307" (top, left, right, bottom), different
    // from the saved set.
    WriteDefaultMargins();
    SelectPaper(d, "A4");
    // SelectPaper leaves the page size as it was, so A4's 595 x 842 is set by hand; the load must
    // then produce A6 SEF's 297 x 420 itself.
    Page().paperWidthPt = 595, Page().paperHeightPt = 842;
    // Other curves first, so getting kCurves back proves the load took [CYMW].
    image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteLastCurvesText);
    ui::script::onNextFileDialog(file.string());
    HandleMenuCommand(d, CmdLoadSettings);

    EXPECT_EQ(ui::position(d, WhiteDensityTrackbar), 70);
    // The load writes the padded label form, unlike the plain label SetWhiteControls wrote.
    EXPECT_EQ(ui::text(d, WhiteDensityValueLabel), " 70%");
    EXPECT_TRUE(ui::isChecked(d, DisplayWhiteCheck));
    EXPECT_FALSE(ui::isChecked(d, PrintWhiteCheck));
    EXPECT_TRUE(ui::isChecked(d, ThresholdOnCheck));
    EXPECT_EQ(ui::position(d, WhiteThresholdTrackbar), 35);
    EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), " 35%");
    EXPECT_EQ(ReadUserSetting("Active", "Right Margin"), "1500");
    EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1200");
    EXPECT_EQ(ui::text(d, PaperSizeCombo), "A6 SEF");
    EXPECT_EQ(Page().paperWidthPt, 297);
    EXPECT_EQ(Page().paperHeightPt, 420);
    // A6 SEF disables the tray combo and selects item 1.
    EXPECT_FALSE(ui::isEnabled(d, TrayCombo));
    EXPECT_EQ(ui::selection(d, TrayCombo), 1);
    // Margins divided by 100 give points: right 1500 and left 1400 leave 297 - 15 - 14 = 268 wide;
    // bottom 1300 and top 1200 leave 420 - 13 - 12 = 395 high.
    EXPECT_FLOAT_EQ(Page().printableWidthPt, 297 - 15 - 14);
    EXPECT_FLOAT_EQ(Page().printableHeightPt, 420 - 13 - 12);
    EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), kCurves);
  });
}

// With T_ORDER "WF", the save puts the current curves under [WYMC] and writes that section first,
// with kWhiteLastCurvesText under [CYMW]; the load reads the curves back from [WYMC].
TEST_F(SettingsFilesTest, WhiteFirstOrderWritesItsCurvesFirst) {
  const fs::path file = File("wf.bcfg");
  RunMainWindow([&](ui::Dialog d) {
    WriteUserSetting("Active", "T_ORDER", "WF");
    image::ParseCurvesHex(image::CurrentToneCurves(), kCurves);
    ui::script::onNextFileDialog(file.string());
    SaveSettingsFile(d);
    // IniSectionNames lists the sections in file order, so this checks the order as well as the
    // contents.
    EXPECT_EQ(platform::IniSectionNames(file), (std::vector<std::string>{"Active", "WYMC", "CYMW"}));
    EXPECT_EQ(platform::IniReadValue(file, "WYMC", "Profile").value, kCurves);
    EXPECT_EQ(platform::IniReadValue(file, "CYMW", "Profile").value, image::kWhiteLastCurvesText);

    // Curves changed first, so a load that brings back kCurves must have read [WYMC].
    image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteLastCurvesText);
    StartupSettings record{};
    EXPECT_EQ(Load(d, file, record), 1);
    EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), kCurves);

    // Any other toner order leaves the curves alone.
    WriteUserSetting("Active", "T_ORDER", "XX");
    // With T_ORDER "XX", neither section is read, so the curves set here remain even though the
    // file holds both keys.
    image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteLastCurvesText);
    EXPECT_EQ(Load(d, file, record), 1);
    EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), image::kWhiteLastCurvesText);
  });
}

// Keys missing from a file. A missing White Mask gives density 40, while "White Mask %=60" leaves
// the window's 55. The threshold reads 50, and the three boxes report the states the controls
// already had. A missing Right Margin, or one equal to 60, keeps all four current margins; with
// Right given, each other missing margin becomes 60.
TEST_F(SettingsFilesTest, DefaultsAndSentinelsOfAnEmptyOrPartialFile) {
  struct Case {
    const char* name;
    const char* text;
    int density;
    const char* margins; // top, left, right, bottom after the load
  };
  const Case cases[] = {
      {"empty", "", 40, "1296 1296 1296 1307"},
      {"density kept", "[Active]\nWhite Mask %=60\n", 55, "1296 1296 1296 1307"},
      {"right 60 keeps all", "[active]\nRIGHT MARGIN=60\nLeft Margin=500\nTop Margin=500\n", 40, "1296 1296 1296 1307"},
      {"left missing", "[Active]\nRight Margin=1000\n", 40, "60 60 1000 60"},
      {"all four", "[Active]\nRight Margin=1000\nLeft Margin=900\nBottom Margin=800\nTop Margin=700\n", 40,
       "700 900 1000 800"},
  };
  RunMainWindow([&](ui::Dialog d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Each case starts from the default margins, so the expected strings compare against "1296
      // 1296 1296 1307".
      WriteDefaultMargins();
      SetWhiteControls(d, 55, true, false, true, 80);
      Write(File("f.bcfg"), c.text);
      // None of these files has a [CYMW] key, so kCurves must survive every case.
      image::ParseCurvesHex(image::CurrentToneCurves(), kCurves);
      StartupSettings record{};
      ASSERT_EQ(Load(d, File("f.bcfg"), record), 1);
      EXPECT_EQ(record.whiteDensityPercent, c.density);
      EXPECT_EQ(record.whiteThresholdPercent, 50);
      EXPECT_EQ(record.displayWhite, 1); // "5": the boxes stay as they are
      EXPECT_EQ(record.printWhite, 0);
      EXPECT_EQ(record.thresholdOn, 1);
      // Top, left, right, bottom, the same order as the expected strings in the table.
      const std::string margins = ReadUserSetting("Active", "Top Margin") + " " + ReadUserSetting("Active", "Left Margin") +
                                  " " + ReadUserSetting("Active", "Right Margin") + " " +
                                  ReadUserSetting("Active", "Bottom Margin");
      EXPECT_EQ(margins, c.margins);
      // White last, no [CYMW]: the curves stay as they were.
      EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), kCurves);
    }
  });
}

// A file that holds only white settings, or the curves of the other toner
// order, must not take the colours out of the print.
TEST_F(SettingsFilesTest, AMissingCurveKeyKeepsTheCurvesAndTables) {
  // Only a Profile key of the section that T_ORDER selects changes the curves: files holding white
  // settings only, or only the other order's section, leave them alone. The last case holds the
  // selected key and changes them.
  const struct {
    const char* order;
    const char* text;
    std::string_view curves; // after the load
  } cases[] = {
      {"WL", "[Active]\nWhite Mask %=80\n", kCurves},
      {"WF", "[Active]\nWhite Mask %=80\n", kCurves},
      {"WL", "[WYMC]\nProfile=FFFDFAB584610000FFFDABCD66750000FFFDA2F7607D0000\n", kCurves},
      {"WF", "[CYMW]\nProfile=FFFDFAB584610000FFFDABCD66750000FFFDA2F7607D0000\n", kCurves},
      {"WL", "[CYMW]\nProfile=FFFDA5A557560000FFFDA5A557560000FFFDA5A557560000\n", image::kWhiteLastCurvesText},
  };
  RunMainWindow([&](ui::Dialog d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.order) + " " + c.text);
      WriteUserSetting("Active", "T_ORDER", c.order);
      image::ParseCurvesHex(image::CurrentToneCurves(), kCurves);
      // Tables are built and copied, so the test can show that a load without the key leaves the
      // tables as well as the curves untouched.
      image::BuildCurveTables(image::CurrentToneCurves());
      const auto tableBefore = image::CurrentToneCurves().tables;
      Write(File("w.bcfg"), c.text);
      ui::script::onNextFileDialog(File("w.bcfg").string());
      HandleMenuCommand(d, CmdLoadSettings);
      EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), c.curves);
      // Tables are compared only where the curves were meant to stay.
      if (c.curves == kCurves) {
        EXPECT_EQ(image::CurrentToneCurves().tables, tableBefore);
      }
    }
  });
}

// A curve key that does not hold a whole curve text, or margins that are
// negative, not finite or leave no printable area on the paper the file
// chooses, would print something the file never meant: they are refused
// with one message for the file, the curves, tables, margins and printable
// area stay, and the rest of the file is still taken.
TEST_F(SettingsFilesTest, ValuesThatWouldPrintSomethingElseAreRefusedWithOneMessage) {
  // kCurves is 48 characters long. The cases below refuse 47 characters, 4 characters, 46 plus a
  // non-hex pair, a "0x" prefix, a space in place of character 20, and 50 characters. The same
  // text in lower case is taken.
  const std::string whole = kCurves;
  // No Top Margin here, so each case adds its own top value.
  const std::string margins = "Right Margin=1000\nLeft Margin=1000\nBottom Margin=1000\n";
  const struct {
    const char* order;
    std::string text; // after "[Active]" and "White Mask %=80"
    // Whether the curves and the margins of the file are taken; the density of 80 is expected to
    // be taken in every case.
    bool curvesTaken, marginsTaken;
  } cases[] = {
      {"WL", "[CYMW]\nProfile=\n", false, true},
      {"WF", "[WYMC]\nProfile=\n", false, true},
      {"WL", "[CYMW]\nProfile=" + whole.substr(0, 47) + "\n", false, true},
      {"WL", "[CYMW]\nProfile=FFFD\n", false, true},
      {"WL", "[CYMW]\nProfile=" + whole.substr(0, 46) + "GG\n", false, true},
      {"WF", "[WYMC]\nProfile=0x" + whole.substr(2) + "\n", false, true},
      {"WL", "[CYMW]\nProfile=" + whole.substr(0, 20) + " " + whole.substr(21) + "\n", false, true},
      {"WL", "[CYMW]\nProfile=" + whole + "00\n", false, true},
      {"WL", "[CYMW]\nProfile=fff0a0b050600000fff0a0b050600000fff0a0b050600000\n", true, true},
      {"WL", margins + "Top Margin=-100\n[CYMW]\nProfile=" + whole + "\n", true, false},
      {"WL", margins + "Top Margin=1e39\n", true, false},
      {"WL", margins + "Top Margin=1e999\n", true, false},
      {"WL", "Right Margin=-1\nLeft Margin=0\nBottom Margin=0\nTop Margin=0\n", true, false},
      {"WL", margins + "Top Margin=83200\nPaperSize=A4\n", true, false}, // 832 + 10 = 842
      {"WL", margins + "Top Margin=83100\nPaperSize=A4\n", true, true},
      {"WL", "Right Margin=21000\nLeft Margin=21000\nPaperSize=A5 SEF\n", true, false},
      {"WL", margins + "Top Margin=-5\n[CYMW]\nProfile=zz\n", false, false},
  };
  RunMainWindow([&](ui::Dialog d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      WriteUserSetting("Active", "T_ORDER", c.order);
      // A known margin set (1500 1400 1300 1200) that a refused set must leave as it is.
      WriteUserSetting("Active", "Right Margin", "1500");
      WriteUserSetting("Active", "Left Margin", "1400");
      WriteUserSetting("Active", "Bottom Margin", "1300");
      WriteUserSetting("Active", "Top Margin", "1200");
      // Curves other than kCurves, so a taken Profile shows as a change to kCurves.
      image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteLastCurvesText);
      const image::ToneCurveState curvesBefore = image::CurrentToneCurves();
      Write(File("r.bcfg"), "[Active]\nWhite Mask %=80\n" + c.text);
      ui::script::reset();
      StartupSettings record{};
      ASSERT_EQ(Load(d, File("r.bcfg"), record), 1);

      EXPECT_EQ(record.whiteDensityPercent, 80);
      // Refusing the curves, the margins or both still gives one message per file, and there is
      // none when both are taken.
      EXPECT_EQ(ui::script::shownMessages().size(), c.curvesTaken && c.marginsTaken ? 0u : 1u);
      if (!c.curvesTaken) {
        EXPECT_EQ(image::CurrentToneCurves().curves, curvesBefore.curves);
        EXPECT_EQ(image::CurrentToneCurves().tables, curvesBefore.tables);
      } else if (c.text.find("Profile") != std::string::npos) {
        EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), whole);
      }
      if (c.marginsTaken) {
        // A taken margin set without a Right Margin line (the curve-only cases) keeps 1500.
        EXPECT_EQ(ReadUserSetting("Active", "Right Margin"), c.text.find("Right") == std::string::npos ? "1500" : "1000");
      } else {
        EXPECT_EQ(ReadUserSetting("Active", "Right Margin") + " " + ReadUserSetting("Active", "Left Margin") + " " +
                      ReadUserSetting("Active", "Bottom Margin") + " " + ReadUserSetting("Active", "Top Margin"),
                  "1500 1400 1300 1200");
        // After a refusal, the printable area is still the paper minus the kept margins: 15 + 14
        // off the width and 13 + 12 off the height.
        EXPECT_FLOAT_EQ(Page().printableWidthPt, static_cast<float>(Page().paperWidthPt) - 15 - 14);
        EXPECT_FLOAT_EQ(Page().printableHeightPt, static_cast<float>(Page().paperHeightPt) - 13 - 12);
      }
      // The A4 cases reach the edge: a top of 832 points plus a bottom of 10 equals A4's 842,
      // leaving no height, so that set is refused; 831 leaves 1 point and is taken. On A5 SEF, 210
      // + 210 uses all 420 points of width.
      EXPECT_GT(Page().printableWidthPt, 0);
      EXPECT_GT(Page().printableHeightPt, 0);
    }
  });
}

// Percentages beyond the slider's range are held to it, so the label shows
// what the slider stands at (the separations read the label).
TEST_F(SettingsFilesTest, PercentagesOfAFileAreHeldToZeroToHundred) {
  const struct {
    const char* density;
    const char* threshold;
    int densityShown, thresholdShown;
  } cases[] = {{"200", "150", 100, 100}, {"300%", "-20", 100, 0}, {"75%", "35%", 75, 35}};
  RunMainWindow([&](ui::Dialog d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.density);
      Write(File("pct.bcfg"), std::string("[Active]\nWhite Mask %=") + c.density + "\nTonerPercent=" + c.threshold + "\n");
      ui::script::onNextFileDialog(File("pct.bcfg").string());
      HandleMenuCommand(d, CmdLoadSettings);
      EXPECT_EQ(ui::position(d, WhiteDensityTrackbar), c.densityShown);
      // The label is built from the clamped value, so it always matches the trackbar position.
      EXPECT_EQ(ui::text(d, WhiteDensityValueLabel), platform::PlainNumber(c.densityShown) + "%");
      EXPECT_EQ(ui::position(d, WhiteThresholdTrackbar), c.thresholdShown);
      EXPECT_EQ(ui::text(d, WhiteThresholdValueLabel), platform::PlainNumber(c.thresholdShown) + "%");
    }
  });
}

// Save writes the whole snapshot or nothing, and says when it could not.
TEST_F(SettingsFilesTest, AFailedSaveIsReportedAndKeepsTheEarlierFile) {
  // Only the file is made read-only (0444); the folder stays writable, so the save could place a
  // new file beside it.
  fs::create_directories(folders.root() / "locked");
  const fs::path readOnly = folders.root() / "locked" / "old.bcfg";
  Write(readOnly, "[Active]\nWhite Mask %=10%\n");
  ::chmod(readOnly.c_str(), 0444);
  const struct {
    fs::path file;
    const char* reason;
    const char* before; // nullptr: no file
  } cases[] = {
      {readOnly, "Error 5 - Access denied (read only?)", "[Active]\nWhite Mask %=10%\n"},
      {folders.root() / "no such folder" / "new.bcfg", "Error 3 - Path not found", nullptr},
  };
  RunMainWindow([&](ui::Dialog d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.file.string());
      ui::script::reset();
      ui::script::onNextFileDialog(c.file.string());
      HandleMenuCommand(d, CmdSaveSettings);
      const auto& shown = ui::script::shownMessages();
      ASSERT_EQ(shown.size(), 1u);
      // Message format: "Failed to write to:- ", the path and the reason, separated by "\r\n".
      EXPECT_EQ(shown[0].text, "Failed to write to:- \r\n" + c.file.string() + "\r\n" + c.reason);
      EXPECT_EQ(shown[0].icon, ui::MsgIcon::Error);
      if (c.before) {
        // A failed save leaves an existing file byte for byte as it was, and creates none where
        // the folder is missing.
        EXPECT_EQ(Contents(c.file), c.before);
      } else {
        EXPECT_FALSE(fs::exists(c.file));
      }
      // A failed save does not record its folder as "Last Config".
      EXPECT_FALSE(platform::IniReadValue(UserIniFile(), "Directory", "Last Config").found);
    }
    // No temporary file is left beside the one that could not be replaced.
    int entries = 0;
    // Only old.bcfg may remain, so any file the save created while trying to write must be gone.
    for (const auto& e : fs::directory_iterator(folders.root() / "locked")) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
  });
  ::chmod(readOnly.c_str(), 0644);
}

// Paper names in a file. For C711WT the loaders' own table is matched without regard to case, and
// a custom record's 283.5 x 567 rounds to 284 x 567. An unknown name selects item 1 at that item's
// size. For Pro9420WT, A3 comes from the main table.
TEST_F(SettingsFilesTest, PapersByTheLoadersTableCustomRecordsAndTheMainTable) {
  struct Case {
    const char* model;
    const char* paper;
    const char* selected;
    int width, height;
    bool trayLocked;
  };
  const Case cases[] = {
      {"C711WT", "a4xl 216X420MM", "A4XL 216x420mm", 612, 1191, true},
      {"C711WT", "A5 SEF", "A5 SEF", 420, 595, false},
      {"C711WT", "Label", "Label", 284, 567, false},        // the custom record, rounded
      {"C711WT", "No such paper", "A4XL 216x420mm", 612, 1191, true}, // item 1, sized by its key
      {"Pro9420WT", "A3", "A3", 842, 1191, false},         // not in the loaders' table: the main one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    // The printer model is chosen before each window starts, so every case opens a new window for
    // its model.
    UsePrinters(shelltest::ThreePrinters(), c.model);
    WriteUserSetting("Papers", "Number", "1");
    // Custom record: name, width and height in points, then fields that the loaders' sizing does
    // not depend on here.
    WriteUserSetting("Papers", "Custom1", "Label^283.50000^567.00000^0^   0.00000^   0.00000^   0.00000^   0.00000");
    Write(File("p.bcfg"), std::string("[Active]\nPaperSize=") + c.paper + "\n");
    RunMainWindow([&](ui::Dialog d) {
      // A 1 x 1 page, so any size seen afterwards was set by the load.
      Page().paperWidthPt = 1, Page().paperHeightPt = 1;
      StartupSettings record{};
      ASSERT_EQ(Load(d, File("p.bcfg"), record), 1);
      EXPECT_EQ(ui::text(d, PaperSizeCombo), c.selected);
      EXPECT_EQ(Page().paperWidthPt, c.width);
      EXPECT_EQ(Page().paperHeightPt, c.height);
      EXPECT_EQ(!ui::isEnabled(d, TrayCombo), c.trayLocked);
    });
  }
}

// The loaders size a custom paper from its record too: a record that is not
// a usable size is refused the same way as in the paper list.
TEST_F(SettingsFilesTest, ACustomPaperRecordOutOfRangeIsRefused) {
  // A zero size, a height of 1e12 and an infinite width: each is refused with one message naming
  // "Bad" in quotes, and the paper falls back to A4.
  for (const char* record : {"Bad^0^0^0", "Bad^300^1e12^0", "Bad^inf^500^0"}) {
    SCOPED_TRACE(record);
    WriteUserSetting("Papers", "Number", "1");
    WriteUserSetting("Papers", "Custom1", record);
    Write(File("bad.bcfg"), "[Active]\nPaperSize=Bad\n");
    RunMainWindow([&](ui::Dialog d) {
      // A3's size beforehand, so the 595 x 842 expected afterwards comes from the fallback.
      Page().paperWidthPt = 842, Page().paperHeightPt = 1191;
      ui::script::reset();
      StartupSettings settings{};
      ASSERT_EQ(Load(d, File("bad.bcfg"), settings), 1);
      ASSERT_EQ(ui::script::shownMessages().size(), 1u);
      EXPECT_NE(ui::script::shownMessages()[0].text.find("\"Bad\""), std::string::npos);
      EXPECT_EQ(ui::text(d, PaperSizeCombo), "A4");
      EXPECT_EQ(Page().paperWidthPt, 595);
      EXPECT_EQ(Page().paperHeightPt, 842);
    });
  }
}

// A saved file brings back the custom paper it names, whatever quotes the
// name holds; a file of an earlier version, which wrote a name in quotes as
// it is, still names that paper.
TEST_F(SettingsFilesTest, CustomPaperNamesWithQuotesComeBackFromASavedFile) {
  const struct {
    const char* name;
    const char* earlierFile; // the file an earlier version saved, or none
  } cases[] = {
      {"\"Matte\"", "PaperSize=\"Matte\"\n"},
      {"Transfer \"Matte\" A4", nullptr},
      {"\"Matte\" and \"Gloss\"", "PaperSize=\"Matte\" and \"Gloss\"\n"},
      {"\"\"", nullptr},
      {"Matte", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteUserSetting("Papers", "Number", "1");
    // Each case's name as a custom paper of 300 x 500 points.
    WriteUserSetting("Papers", "Custom1", std::string(c.name) + "^300.00000^500.00000^0^   0.00000^   0.00000^   0.00000^   0.00000");
    RunMainWindow([&](ui::Dialog d) {
      // Resets to A4 at its size, loads through the menu, then requires the custom name, its 300 x
      // 500 size and no message.
      const auto loadsThePaper = [&](const fs::path& file) {
        SelectPaper(d, "A4");
        Page().paperWidthPt = 595, Page().paperHeightPt = 842;
        ui::script::reset();
        ui::script::onNextFileDialog(file.string());
        HandleMenuCommand(d, CmdLoadSettings);
        EXPECT_EQ(ui::text(d, PaperSizeCombo), c.name);
        EXPECT_EQ(Page().paperWidthPt, 300);
        EXPECT_EQ(Page().paperHeightPt, 500);
        EXPECT_TRUE(ui::script::shownMessages().empty());
      };
      // Selecting the custom paper and saving it shows that the saved form of a quoted name loads
      // back to the same paper.
      SelectPaper(d, c.name);
      ASSERT_EQ(ui::text(d, PaperSizeCombo), c.name);
      ui::script::onNextFileDialog(File("saved.bcfg").string());
      HandleMenuCommand(d, CmdSaveSettings);
      loadsThePaper(File("saved.bcfg"));
      // Leaves this case's window; only names with an earlier-version file go on.
      if (!c.earlierFile) return;
      Write(File("earlier.bcfg"), std::string("[Active]\n") + c.earlierFile);
      loadsThePaper(File("earlier.bcfg"));
    });
  }
}

TEST_F(SettingsFilesTest, FoldersCancelAndTheBuiltInCommand) {
  fs::create_directories(folders.root() / "mine");
  const fs::path builtIn = folders.common() / "WhiteFirstPhoto.bcfg";
  // The built-in file is copied from the source tree into the all-users folder, where the built-in
  // command opens.
  fs::copy_file(fs::path(QLM_SOURCE_DIR) / "src/shell/settings/settings_files_builtin/WhiteFirstPhoto.bcfg", builtIn);
  RunMainWindow([&](ui::Dialog d) {
    StartupSettings record{};
    // No folder remembered: the per-user folder.
    EXPECT_EQ(Load(d, "", record), 0);
    EXPECT_EQ(ui::script::shownFileDialogs().back().options.folder, folders.user().string());
    EXPECT_EQ(ui::script::shownFileDialogs().back().options.title, "Load Settings");
    EXPECT_FALSE(platform::IniReadValue(UserIniFile(), "Directory", "Last Config").found);

    // An empty file is still taken (status 1), and its folder becomes the one the next dialog
    // opens in.
    Write(folders.root() / "mine" / "a.bcfg", "");
    EXPECT_EQ(Load(d, folders.root() / "mine" / "a.bcfg", record), 1);
    const std::string remembered = (folders.root() / "mine").string() + "/";
    EXPECT_EQ(ReadUserSetting("Directory", "Last Config"), remembered);
    EXPECT_EQ(Load(d, "", record), 0);
    EXPECT_EQ(ui::script::shownFileDialogs().back().options.folder, remembered);

    // The built-in command starts in the all-users folder and remembers nothing.
    WriteUserSetting("Active", "T_ORDER", "WF");
    WriteUserSetting("Active", "Unit", "C");
    StartupSettings photo{};
    EXPECT_EQ(Load(d, builtIn, photo, true), 1);
    EXPECT_EQ(ui::script::shownFileDialogs().back().options.folder, folders.common().string());
    // The built-in load leaves the folder remembered from the user's own load.
    EXPECT_EQ(ReadUserSetting("Directory", "Last Config"), remembered);
    EXPECT_EQ(photo.unitCode, 1);
    EXPECT_EQ(photo.whiteDensityPercent, 100);
    EXPECT_EQ(photo.printWhite, 1);
    EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), image::kWhiteFirstCurvesText);
  });
}

// Files from elsewhere: nothing in them may crash the load or the redraw
// that follows, with a picture on the page.
TEST_F(SettingsFilesTest, HostileFilesLoadSafely) {
  std::string junk;
  // A fixed byte pattern rather than random bytes, so a failure repeats on every run.
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 7919) & 0xFF));
  const std::string longLine(100000, '9');
  // Junk bytes, out-of-range and non-numeric values, a 100000-character paper name and profile,
  // embedded NULs (hence the explicit length), wide-character bytes, stray quotes and equals
  // signs, and percentages above the sliders.
  const std::string cases[] = {
      junk,
      "[Active]\nWhite Mask %=1e999\nDisplay=-1e308\nTonerOn=nan\nTonerSave=inf\nTonerPercent=300\n"
      "Right Margin=1e999\nLeft Margin=-1e999\nTop Margin=1e40\nBottom Margin=x\nPaperSize=" + longLine + "\n",
      "[Active]\nRight Margin=99999999999999999999999\n[CYMW]\nProfile=" + longLine + "\n",
      std::string("[Active]\0\nWhite Mask %=\0\0\0\n[CYMW\nProfile=zz\n", 44),
      "\xFF\xFE[\0A\0c\0t\0i\0v\0e\0]\0\n\0\xD8\xD8",
      "[Active]\nRight Margin=5000\nLeft Margin=\"\nTop Margin==\nBottom Margin=-20000\nPaperSize=\"\"\n",
      "[Active]\nWhite Mask %=200\nTonerPercent=150\n", // in a byte, beyond the sliders
  };
  // Profiles and a 40 x 30 picture are installed, so every load is followed by a redraw of a real
  // page.
  shelltest::InstallProfiles(folders.program());
  shelltest::WriteTestBmp(folders.root() / "picture.bmp", 40, 30, 72);
  RunMainWindow([&](ui::Dialog d) {
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, folders.root() / "picture.bmp"));
    for (const std::string& text : cases) {
      WriteDefaultMargins();
      Write(File("h.bcfg"), text);
      ui::script::onNextFileDialog(File("h.bcfg").string());
      HandleMenuCommand(d, CmdLoadSettings);
      EXPECT_LE(ui::position(d, WhiteDensityTrackbar), 100);
      // The separations read the value labels, not the trackbars (which
      // hold any position in their range by themselves).
      for (const int label : {WhiteDensityValueLabel, WhiteThresholdValueLabel}) {
        // The label text is read as a number and must lie within 0 to 100 whatever the file held.
        const double shown = platform::LeadingNumber(ui::text(d, label));
        EXPECT_TRUE(shown >= 0 && shown <= 100) << ui::text(d, label);
      }
      const StoredMargins m = ReadStoredMargins();
      // 10000 hundredths is 100 points; no hostile file may leave a margin beyond that.
      for (float v : {m.top, m.left, m.right, m.bottom}) EXPECT_LE(std::abs(v), 10000.0f);
    }
    // A margin set with one value beyond any paper is not taken.
    WriteDefaultMargins();
    // One out-of-range value refuses the whole margin set, so Right Margin=1000 is not taken
    // either and the defaults remain.
    Write(File("h.bcfg"), "[Active]\nRight Margin=1000\nTop Margin=1e7\n");
    StartupSettings record{};
    EXPECT_EQ(Load(d, File("h.bcfg"), record), 1);
    EXPECT_EQ(ReadUserSetting("Active", "Right Margin"), "1296");
    EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1296");
  });
}

TEST_F(SettingsFilesTest, WhatIsNotASettingsFileIsRefused) {
  const fs::path big = File("big.bcfg");
  {
    std::ofstream out(big, std::ios::binary);
    // 2 << 20 is 2097152 bytes after two valid lines: a file far larger than a settings file,
    // which the load refuses.
    out << "[Active]\nWhite Mask %=10\n" << std::string(2 << 20, '#');
  }
  // Paths named chosen.bcfg that are not regular files; if they cannot be made, the test stops
  // here.
  const testsupport::NotRegularFiles notFiles(folders.root(), "chosen.bcfg");
  ASSERT_TRUE(notFiles.made());
  std::vector<fs::path> chosenFiles = notFiles.paths();
  // A large file, a folder and a missing path are added: each must be refused.
  chosenFiles.insert(chosenFiles.end(), {big, folders.root(), File("missing.bcfg")});
  RunMainWindow([&](ui::Dialog d) {
    for (const fs::path& chosen : chosenFiles) {
      SCOPED_TRACE(chosen.string());
      ui::script::reset();
      StartupSettings record{};
      // The one-second bound fails any load that blocks on what it opened; the record must stay
      // untouched, and one warning must be shown.
      EXPECT_LT(testsupport::TimeOf([&] { EXPECT_EQ(Load(d, chosen, record), 0); }), std::chrono::seconds(1));
      EXPECT_EQ(record.whiteDensityPercent, 0);
      ASSERT_EQ(ui::script::shownMessages().size(), 1u);
      EXPECT_EQ(ui::script::shownMessages()[0].icon, ui::MsgIcon::Warning);
    }
  });
}

// A settings file swapped for a FIFO after it was chosen and checked is
// read as far as it can be and never waited on.
TEST_F(SettingsFilesTest, AFileSwappedForAFifoIsNeverWaitedOn) {
  const fs::path real = File("real.bcfg");
  Write(real, "[Active]\nWhite Mask %=40\n");
  const fs::path chosen = File("chosen.bcfg");
  // While the loads run, chosen alternates between the regular file and a FIFO; forty loads give
  // the swap many chances to fall between the check and the read.
  const testsupport::SwappingPath swapping(chosen, real);
  RunMainWindow([&](ui::Dialog d) {
    for (int i = 0; i < 40; ++i) {
      ui::script::reset();
      StartupSettings record{};
      // The status is not checked, since either file may be read; only the time is bounded.
      ASSERT_LT(testsupport::TimeOf([&] { Load(d, chosen, record); }), std::chrono::seconds(1)) << "load " << i;
    }
  });
}

} // namespace
