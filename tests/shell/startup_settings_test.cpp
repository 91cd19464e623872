/*
 * Checks the settings that start-up reads and writes: defaults are written and read back into
 * StartupSettings and the recent list. The checks cover what is assumed for missing keys, the
 * printer name held to 40 UTF-16 units of whole characters, and the slider percentages held to 0
 * to 100. Language files are chosen between the user and common files, lower-cased and given the
 * .lan3 ending, and written to both. Other checks cover the stats option default, the bottom
 * margin migration and the defaults put back on exit, including the tone curves kept under KYMC.
 */
#include <gtest/gtest.h>

#include "image/curves/tone_curves.h"
#include "platform/ini_file.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "shell/settings/startup_steps.h"
#include "support/temp_folders.h"

namespace {

class StartupSettingsTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
};

} // namespace

TEST_F(StartupSettingsTest, DefaultsWrittenAndReadBack) {
  shell::WriteDefaultSettings();
  shell::StartupSettings s;
  shell::RecentFiles recent;
  shell::ReadStartupSettings(s, recent);
  EXPECT_FLOAT_EQ(s.version, 2.2f);
  EXPECT_EQ(s.printerName, "OKI C711wt QLM");
  EXPECT_EQ(s.whiteDensityPercent, 100);
  EXPECT_EQ(s.displayWhite, 0);
  EXPECT_EQ(s.printWhite, 1);
  EXPECT_EQ(s.thresholdOn, 1);
  EXPECT_EQ(s.whiteThresholdPercent, 50);
  EXPECT_EQ(shell::ReadUserSetting("Active", "TonerPercent"), "50"); // read values are trimmed
  // The defaults also set the current tone curves to the white-last text.
  EXPECT_EQ(image::FormatCurvesHex(image::CurrentToneCurves().curves), image::kWhiteLastCurvesText);
}

TEST_F(StartupSettingsTest, MissingKeysAndLongNames) {
  shell::WriteUserSetting("Active", "Printer", std::string(50, 'P'));
  shell::StartupSettings s;
  shell::RecentFiles recent;
  shell::ReadStartupSettings(s, recent);
  // A 50-character name is cut to 40.
  EXPECT_EQ(s.printerName, std::string(40, 'P'));
  // With no version key, the version reads as 0, while the percentages and the print-white flag
  // take their defaults.
  EXPECT_EQ(s.version, 0);
  EXPECT_EQ(s.whiteDensityPercent, 100);
  EXPECT_EQ(s.printWhite, 1);
  EXPECT_EQ(s.whiteThresholdPercent, 50);
  // LowByte keeps the value modulo 256: 300 gives 44 and -1 gives 255.
  EXPECT_EQ(shell::LowByte(300), 44);
  EXPECT_EQ(shell::LowByte(-1), 255);
}

// A slider percentage stored beyond its range would show a label the slider
// cannot stand at, and the separations read the label.
TEST_F(StartupSettingsTest, PercentagesAreHeldToZeroToHundred) {
  const struct {
    const char* stored;
    int percent;
  } cases[] = {{"200", 100}, {"150%", 100}, {"300", 100}, {"-5", 0}, {"99.5", 100}, {"1e999", 100}, {"70%", 70},
               {"abc", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    shell::WriteUserSetting("Active", "White Mask %", c.stored);
    shell::WriteUserSetting("Active", "TonerPercent", c.stored);
    shell::StartupSettings s;
    shell::RecentFiles recent;
    shell::ReadStartupSettings(s, recent);
    EXPECT_EQ(s.whiteDensityPercent, c.percent);
    // Both sliders follow the same rule.
    EXPECT_EQ(s.whiteThresholdPercent, c.percent);
  }
}

// The record keeps 40 UTF-16 characters of the stored printer name, whole
// characters only, so the name still finds its printer.
TEST_F(StartupSettingsTest, PrinterNameIsCutAtFortyCharacters) {
  const std::string a39(39, 'a'), a38(38, 'a');
  const std::string ue = "\xC3\xBC", euro = "\xE2\x82\xAC", smile = "\xF0\x9F\x98\x80";
  // Each pair is the stored name and the name expected to be kept.
  const std::pair<std::string, std::string> cases[] = {
      {a39 + ue + "xyz", a39 + ue},            // a two-byte character as the 40th
      {a38 + ue + ue + "x", a38 + ue + ue},     // two of them end the name
      {a39 + euro + "x", a39 + euro},          // a three-byte one
      {a39 + smile, a39},                      // two UTF-16 units do not fit in one
      {a38 + smile + "x", a38 + smile},        // but do in two
      {"B" + ue + "ro " + std::string(35, 'p'), "B" + ue + "ro " + std::string(35, 'p')}, // exactly 40
  };
  for (const auto& [stored, kept] : cases) {
    shell::WriteUserSetting("Active", "Printer", stored);
    shell::StartupSettings s;
    shell::RecentFiles recent;
    shell::ReadStartupSettings(s, recent);
    EXPECT_EQ(s.printerName, kept) << stored;
  }
}

TEST_F(StartupSettingsTest, LanguageChoice) {
  platform::IniWriteValue(shell::CommonIniFile(), "Active", "Language", "Deutsch.lan3");
  // With no user value, the common file's name is used.
  EXPECT_EQ(shell::ChooseLanguageFileName(), "Deutsch.lan3"); // copied unchanged
  // The chosen name is written to the user file too.
  EXPECT_EQ(shell::ReadUserSetting("Active", "language"), "Deutsch.lan3");
  shell::WriteUserSetting("Active", "Language", "FRANCAIS.LANG");
  // A user value wins over the common one; it is lower-cased, and its ending is replaced by .lan3.
  EXPECT_EQ(shell::ChooseLanguageFileName(), "francais.lan3");
  // The corrected name is written back to both files.
  EXPECT_EQ(shell::ReadCommonSetting("Active", "Language"), "francais.lan3");
  EXPECT_EQ(shell::ReadUserSetting("Active", "Language"), "francais.lan3");
}

TEST_F(StartupSettingsTest, StatsOptionAndBottomMargin) {
  // With no option stored, 3 is written.
  shell::DefaultStatsOption();
  EXPECT_EQ(shell::ReadUserSetting("Stats", "Option"), "3");
  shell::WriteUserSetting("Stats", "Option", "0");
  // An option already stored is kept, even 0.
  shell::DefaultStatsOption();
  EXPECT_EQ(shell::ReadUserSetting("Stats", "Option"), "0");

  struct {
    const char* stored;
    const char* after;
  } cases[] = {{"2450", "1306.99996948242"}, {"2400", "1306.99996948242"}, {"2399", "2399"},
               {"2500", "2500"}, {"1307", "1307"}, {"", ""}};
  for (const auto& c : cases) {
    shell::WriteUserSetting("Active", "Bottom Margin", c.stored);
    shell::MigrateBottomMargin();
    EXPECT_EQ(shell::ReadUserSetting("Active", "Bottom Margin"), c.after) << c.stored;
  }
}

TEST_F(StartupSettingsTest, ExitSettingsRestoreDefaults) {
  shell::WriteUserSetting("Active", "Top Margin", "500");
  shell::WriteUserSetting("Active", "T_ORDER", "WF");
  image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteFirstCurvesText);
  // Exit puts the margins and T_ORDER back to their defaults, while the current tone curves are
  // stored as they stand.
  shell::WriteExitSettings();
  EXPECT_EQ(shell::ReadUserSetting("Active", "Top Margin"), "1296");
  EXPECT_EQ(shell::ReadUserSetting("Active", "Bottom Margin"), "1307");
  EXPECT_EQ(shell::ReadUserSetting("Active", "T_ORDER"), "WL");
  EXPECT_EQ(shell::ReadUserSetting("KYMC", "Profile"), image::kWhiteFirstCurvesText);
}
