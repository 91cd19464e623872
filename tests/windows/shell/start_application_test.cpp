// Start-up and exit as a whole: one instance, the first start, the language
// migration, the printer model from the spooler, and the exit settings
// written once after nested rebuilds of the main window.
#include "main_window_fixture.h"

#include <fstream>

#include "platform/ini_file.h"
#include "platform/single_instance.h"
#include "platform/text_encoding.h"
#include "shell/settings/settings_storage.h"
#include "support/language_entries.h"
#include "ui/controls.h"
#include "windows/shell/window/close_dialog.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/start_application.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

using testsupport::Entry;

bool UserKeyExists(const char* section, const char* key) {
  return platform::IniReadValue(UserIniFile(), section, key).found;
}

} // namespace

TEST_F(MainWindowTest, SecondInstanceEndsWithoutWritingAnything) {
  const platform::SingleInstanceLock first(kInstanceName);
  ASSERT_TRUE(first.Acquired());
  EXPECT_TRUE(IsAlreadyRunning(kInstanceName));
  StartApplication(); // no modal run is scripted: a window would wait here
  EXPECT_FALSE(std::filesystem::exists(folders.user()));
  EXPECT_TRUE(ui::script::shownMessages().empty());
}

// Only a lock held by another process means another copy runs; a lock that
// cannot be made at all must not stop the program without a word.
TEST_F(MainWindowTest, UnusableLockFolderStillStartsTheProgram) {
  const auto plainFile = folders.root() / "not-a-folder";
  std::ofstream(plainFile) << "x";
  const std::filesystem::path runtimeFolders[] = {plainFile, folders.root() / "missing" / "run"};
  for (const auto& runtime : runtimeFolders) {
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    EXPECT_FALSE(IsAlreadyRunning(kInstanceName)) << runtime;
    bool ran = false;
    OnNextMainWindow([&ran](ui::Dialog) { ran = true; });
    StartApplication();
    EXPECT_TRUE(ran) << runtime;
    EXPECT_EQ(ui::script::pendingModalActions(), 0);
  }
  // Without a runtime folder the lock lives in the per-user folder.
  unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(folders.user());
  std::ofstream(folders.user()) << "x"; // the folder cannot be made
  EXPECT_FALSE(IsAlreadyRunning(kInstanceName));
}

TEST_F(MainWindowTest, FirstStartWritesDefaultsAndExitSettings) {
  EXPECT_FALSE(IsAlreadyRunning(kInstanceName));
  OnNextMainWindow([](ui::Dialog d) {
    EXPECT_EQ(ui::text(d, PrinterLabel), "Select Printer"); // built-in texts
    EXPECT_TRUE(ui::isChecked(d, PrintWhiteCheck));
    WriteUserSetting("Active", "Top Margin", "2000");
    WriteUserSetting("Active", "T_ORDER", "WF");
    ui::user::closeBox(d);
  });
  StartApplication();
  EXPECT_TRUE(ui::script::shownMessages().empty());
  EXPECT_TRUE(UserKeyExists("Active", "language")); // the (empty) all-users value copied
  EXPECT_EQ(ReadUserSetting("Stats", "Option"), "3");
  EXPECT_EQ(ReadUserSetting("INI_INF", "Version"), "2.2");
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1296");
  EXPECT_EQ(ReadUserSetting("Active", "Bottom Margin"), "1307");
  EXPECT_EQ(ReadUserSetting("Active", "T_ORDER"), "WL");
  EXPECT_EQ(ReadUserSetting("KYMC", "Profile"), "FFFDA5A557560000FFFDA5A557560000FFFDA5A557560000");
  EXPECT_EQ(ReadUserSetting("Active", "L_Used_H"), "511");
  EXPECT_EQ(ReadUserSetting("Active", "L_Used_W"), "1017");
  EXPECT_EQ(ReadUserSetting("Active", "T_Used_W"), "310");
  EXPECT_TRUE(UserKeyExists("Active", "L_Used_X"));
}

TEST_F(MainWindowTest, OldLanguageNameIsMigratedAndLoaded) {
  std::ofstream(folders.program() / "english.lan3", std::ios::binary)
      << "Brindlecast Language file V3\r\nEnglish\r\n312N" << Entry("5NCancel") << "\r\n"
      << Entry("42NDrucker") << "\r\n>>>\r\n";
  WriteUserSetting("Active", "Language", "ENGLISH.LANG");
  OnNextMainWindow([](ui::Dialog d) {
    EXPECT_EQ(Text(5), "Cancel");
    EXPECT_EQ(ui::text(d, PrinterLabel), "Drucker");
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - "); // the file has no text 1
  });
  StartApplication();
  EXPECT_EQ(ReadUserSetting("Active", "Language"), "english.lan3");
  EXPECT_EQ(ReadCommonSetting("Active", "Language"), "english.lan3");
}

TEST_F(MainWindowTest, LanguageNameMustBeAFileOfTheProgramFolder) {
  const std::pair<const char*, bool> cases[] = {
      {"english.lan3", true},     {"Deutsch.LAN3", true},      {"", false},           {".lan3", true},
      {"../english.lan3", false}, {"sub/english.lan3", false}, {"c:\\x.lan3", false}, {"english.lang", true},
      {"english.lan3.txt", true}, {"..", false},             {"english", true}};
  for (const auto& [name, ok] : cases) EXPECT_EQ(IsLanguageFileName(name), ok) << name;

  std::filesystem::create_directories(folders.root() / "elsewhere");
  std::ofstream(folders.root() / "elsewhere" / "evil.lan3", std::ios::binary)
      << "Brindlecast Language file V3\r\n\r\n312N" << Entry("42NEvil") << "\r\n>>>\r\n";
  LoadLanguageFile("../elsewhere/evil.lan3");
  EXPECT_EQ(Text(42), "Select Printer");
  EXPECT_TRUE(ui::script::shownMessages().empty());
}

TEST_F(MainWindowTest, PrinterModelComesFromTheSpooler) {
  UsePrinters({{"Office Laser", "Generic PCL"}, {"OKI Pro9420WT(PS)", "OKI Pro9420WT PS"}}, "C711WT");
  OnNextMainWindow([](ui::Dialog d) {
    EXPECT_TRUE(ui::exists(d, FaceUpExitCheck));
    EXPECT_EQ(ui::text(d, PrinterCombo), "OKI Pro9420WT(PS)");
  });
  StartApplication();
  EXPECT_EQ(CurrentPrinter().model, "Pro9420WT");
  EXPECT_EQ(CurrentPrinter().brand, "OKI Pro9420WT PS");
}

TEST_F(MainWindowTest, ExitSettingsOnceAfterNestedRebuilds) {
  // Window 1 changes the language twice over: window 2 is built inside its
  // handler and window 3 inside window 2's.
  OnNextMainWindow([](ui::Dialog first) {
    RestartMainDialog(first);
    // Windows 2 and 3 have ended; the exit settings are still to come.
    EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "2000");
    EXPECT_EQ(ReadUserSetting("Active", "L_Used_X"), "123");
    EXPECT_FALSE(ui::isAlive(first));
  });
  OnNextMainWindow([](ui::Dialog second) { RestartMainDialog(second); });
  OnNextMainWindow([](ui::Dialog third) {
    EXPECT_EQ(MainDialog(), third);
    WriteUserSetting("Active", "Top Margin", "2000");
    ui::setOuterRect(third, {123, 77, ui::outerRect(third).w, ui::outerRect(third).h});
    CloseDialog(third);
  });
  StartApplication();
  EXPECT_EQ(ui::script::pendingModalActions(), 0);
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1296");
  EXPECT_EQ(ReadUserSetting("Active", "L_Used_X"), "123"); // the newest window's place
  EXPECT_EQ(ReadUserSetting("Active", "L_Used_Y"), "77");
}
