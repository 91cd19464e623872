// The language dialog: which files it lists, what OK and Cancel do, and the
// rebuild of the main window after a change.
#include "main_window_fixture.h"
#include "main_window_scenarios.h"

#include <fstream>

#include "image/loading/size_field_text.h"
#include "platform/ini_file.h"
#include "platform/number_forms.h"
#include "platform/text_encoding.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "support/language_entries.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/language/language_dialog.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/start_application.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

using testsupport::Entry;

// Fixture for the language tests. It writes language files into the program folder, checks the
// stored language key and reads the dialog's list items in the order they are shown.
class LanguageDialogTest : public MainWindowTest {
protected:
  // A language file whose text 42 (the printer label) is `printerLabel`.
  void WriteLanguage(const std::string& name, const std::string& printerLabel,
                     const std::string& header = "Brindlecast Language file V3") {
    // The file is binary so the "\r\n" separators are written unchanged. The header line decides
    // whether the file counts as usable: the listing test passes an older header to make a file
    // that is skipped.
    std::ofstream(folders.program() / name, std::ios::binary)
        << header << "\r\nname\r\n312N" << Entry("42N" + printerLabel) << "\r\n>>>\r\n";
  }

  // The two printer labels differ, so the main window's label shows which language file was
  // loaded.
  void WriteTwoLanguages() {
    WriteLanguage("english.lan3", "Select Printer");
    WriteLanguage("deutsch.lan3", "Drucker");
  }

  // This checks found rather than value, so a key that is present but empty still counts; the
  // no-file test expects the key to be gone altogether.
  static bool LanguageKeyExists() { return platform::IniReadValue(UserIniFile(), "Active", "Language").found; }

  static std::vector<std::string> Items(ui::Dialog d) {
    std::vector<std::string> out;
    for (int i = 0; i < ui::itemCount(d, LanguageList); ++i) out.push_back(ui::itemText(d, LanguageList, i));
    return out;
  }
};

} // namespace

// The display name is the file name up to its first dot, with the first letter upper case and the
// rest lower case. So "fr.ca.lan3" gives "Fr", and a leading digit or a multi-byte first letter
// stays as it is.
TEST(LanguageDialogRules, DisplayNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"ENGLISH.lan3", "English"}, {"deutsch.lan3", "Deutsch"}, {"fr.ca.lan3", "Fr"},
      {"x.LAN3", "X"},             {"1abc.lan3", "1abc"},       {"\xC3\x89" "COLE.lan3", "\xC3\x89" "cole"}};
  for (const auto& [file, shown] : cases) EXPECT_EQ(LanguageDisplayName(file), shown) << file;
}

// Keep when the selection is contained, case counted, in the stored name, or when nothing is
// selected but a name is stored. Defaults only when both are empty. Any other pair gives Load; for
// example "English" is not contained in ".lan3".
TEST(LanguageDialogRules, WhatOkDoes) {
  struct Case {
    const char* selection;
    const char* stored;
    LanguageChoice choice;
  };
  const Case cases[] = {
      {"English", "English.lan3", LanguageChoice::Keep},
      {"Eng", "English.lan3", LanguageChoice::Keep}, // contained in the current name
      {"", "English.lan3", LanguageChoice::Keep},    // nothing listed, a language stored
      {"Deutsch", "English.lan3", LanguageChoice::Load},
      {"English", "english.lan3", LanguageChoice::Load}, // contained counts case
      {"English", "", LanguageChoice::Load},
      {"English", ".lan3", LanguageChoice::Load},
      {"", "", LanguageChoice::Defaults},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideLanguageChoice(c.selection, c.stored), c.choice) << c.selection << " / " << c.stored;
}

// Only entries ending in .lan3, in any case, that carry the current header are listed, sorted by
// display name. Older headers, other extensions, backups and folders are all skipped.
TEST_F(LanguageDialogTest, ListsOnlyVersion3FilesOfTheProgramFolder) {
  WriteTwoLanguages();
  WriteLanguage("FR.LAN3", "Imprimante");
  WriteLanguage("old.lan3", "Alt", "Brindlecast Language file V2");
  WriteLanguage("notes.txt", "Note");
  WriteLanguage("english.lan3.bak", "Backup");
  std::filesystem::create_directories(folders.program() / "folder.lan3");
  EXPECT_EQ(UsableLanguageNames(), (std::vector<std::string>{"Deutsch", "English", "Fr"}));
}

// The names a100 to a129 sort ahead of z0 to z4, so the thirty-entry limit is used up before any
// usable file is reached.
TEST_F(LanguageDialogTest, OnlyTheFirstThirtyFilesAreExamined) {
  // 30 outdated files come first in the listing; the usable ones after them
  // are never looked at.
  for (int i = 0; i < 30; ++i) WriteLanguage("a" + std::to_string(100 + i) + ".lan3", "x", "Brindlecast Language file V2");
  for (int i = 0; i < 5; ++i) WriteLanguage("z" + std::to_string(i) + ".lan3", "x");
  EXPECT_TRUE(UsableLanguageNames().empty());

  // Rewritten with the current header, a129 is within the thirty examined and is listed under its
  // display name.
  WriteLanguage("a129.lan3", "x"); // the 30th becomes usable
  EXPECT_EQ(UsableLanguageNames(), (std::vector<std::string>{"A129"}));
}

TEST_F(LanguageDialogTest, ControlsAndTheStoredLanguageSelected) {
  WriteTwoLanguages();
  struct Row {
    int id;
    const char* text;
    ui::Rect r;
  };
  const Row rows[] = {
      {LanguagePromptLabel, "Select language from the list", {20, 20, 200, 40}},
      {LanguageList, "Deutsch", {230, 20, 150, 150}},
      {LanguageCancelButton, "Cancel", {40, 74, 130, 35}},
      {LanguageOkButton, "OK", {40, 133, 130, 35}},
  };
  // The stored name is matched by its beginning, without regard to case;
  // with nothing matching the first item is chosen.
  const std::pair<const char*, const char*> selected[] = {
      {"deutsch.lan3", "Deutsch"}, {"ENGLISH.lan3", "English"}, {"", "Deutsch"}, {"Klingon.lan3", "Deutsch"}};
  // The handler is registered before ShowLanguageDialog, so it runs on the language dialog that
  // this call opens.
  RunMainWindow([&](ui::Dialog main) {
    OnNextMainWindow([&](ui::Dialog d) {
      EXPECT_EQ(ui::caption(d), "Language Selection");
      EXPECT_EQ(ui::clientSize(d), (ui::Size{402, 182}));
      for (const Row& r : rows) {
        EXPECT_EQ(ui::text(d, r.id), r.text) << r.id;
        EXPECT_EQ(ui::rect(d, r.id), r.r) << r.id;
      }
      EXPECT_EQ(Items(d), (std::vector<std::string>{"Deutsch", "English"}));
      // Each stored value is written and the list refilled, so the preselection is worked out
      // again without reopening the dialog. "Klingon.lan3" matches nothing and falls back to the
      // first item.
      for (const auto& [stored, shown] : selected) {
        WriteUserSetting("Active", "Language", stored);
        FillLanguageList(d, LanguageList);
        EXPECT_EQ(ui::text(d, LanguageList), shown) << stored;
      }
    });
    ShowLanguageDialog(main);
    // The handler clicks neither button, and the main window that opened the dialog is still alive
    // afterwards.
    EXPECT_TRUE(ui::isAlive(main));
  });
}

// Cancel with another language selected, and OK with the language already in use (Keep), both
// leave the same window, its label and the stored key as they were.
TEST_F(LanguageDialogTest, CancelAndTheSameLanguageChangeNothing) {
  WriteTwoLanguages();
  WriteUserSetting("Active", "Language", "English.lan3");
  RunMainWindow([&](ui::Dialog main) {
    OnNextMainWindow([](ui::Dialog d) {
      ui::user::selectItem(d, LanguageList, 0); // Deutsch
      ui::user::click(d, LanguageCancelButton);
    });
    ShowLanguageDialog(main);
    OnNextMainWindow([](ui::Dialog d) {
      ui::user::selectItem(d, LanguageList, 1); // English, already in use
      ui::user::click(d, LanguageOkButton);
    });
    ShowLanguageDialog(main);
    EXPECT_TRUE(ui::isAlive(main));
    EXPECT_EQ(MainDialog(), main);
    EXPECT_EQ(ui::text(main, PrinterLabel), "Select Printer");
  });
  EXPECT_EQ(ReadUserSetting("Active", "Language"), "English.lan3");
  // Zero pending actions shows that both queued handlers were used.
  EXPECT_EQ(ui::script::pendingModalActions(), 0);
}

// StartApplication runs the whole program. The first window queues the dialog's actions and a
// handler for the rebuilt window, then opens the language menu. That menu command returns only
// after the rebuilt window has ended.
TEST_F(LanguageDialogTest, ChoosingAnotherLanguageRebuildsTheMainWindowOnce) {
  WriteTwoLanguages();
  WriteUserSetting("Active", "Language", "English.lan3");
  int rebuilt = 0;
  OnNextMainWindow([&](ui::Dialog first) {
    OnNextMainWindow([](ui::Dialog d) {
      ui::user::selectItem(d, LanguageList, 0);
      ui::user::click(d, LanguageOkButton);
    });
    OnNextMainWindow([&](ui::Dialog second) {
      ++rebuilt;
      EXPECT_FALSE(ui::isAlive(first));
      EXPECT_EQ(MainDialog(), second);
      EXPECT_EQ(ui::text(second, PrinterLabel), "Drucker");
      // This value is written while the rebuilt window is open. The next check shows it survives
      // that window's end and is replaced only when the program exits.
      WriteUserSetting("Active", "Top Margin", "2000");
    });
    ASSERT_TRUE(ui::user::menuCommand(first, CmdLanguage));
    // The new window has ended; the exit settings are still to come.
    EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "2000");
  });
  StartApplication();
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(ui::script::pendingModalActions(), 0);
  // Display name plus ".lan3", though the file on disk is lower case.
  EXPECT_EQ(ReadUserSetting("Active", "Language"), "Deutsch.lan3");
  EXPECT_EQ(Text(42), "Drucker");
  // The settings written at exit overwrite the 2000 set inside the rebuilt window.
  EXPECT_EQ(ReadUserSetting("Active", "Top Margin"), "1296");
  EXPECT_TRUE(ui::script::shownMessages().empty());
}

// With no files listed and no stored name, OK takes the Defaults path. It shows an error, reloads
// the built-in texts, removes the language key and rebuilds the window once.
TEST_F(LanguageDialogTest, NoFileAndNoStoredLanguageLoadsTheBuiltInTexts) {
  int rebuilt = 0;
  RunMainWindow([&](ui::Dialog main) {
    // Changing text 42 in memory first proves that the rebuilt label comes from the reloaded
    // built-in texts.
    LanguageTexts()[42] = "changed";
    OnNextMainWindow([](ui::Dialog d) {
      EXPECT_EQ(ui::itemCount(d, LanguageList), 0);
      ui::user::click(d, LanguageOkButton);
    });
    OnNextMainWindow([&](ui::Dialog second) {
      ++rebuilt;
      EXPECT_EQ(ui::text(second, PrinterLabel), "Select Printer");
    });
    ShowLanguageDialog(main);
    EXPECT_FALSE(ui::isAlive(main));
  });
  EXPECT_EQ(rebuilt, 1);
  ASSERT_EQ(ui::script::shownMessages().size(), 1u);
  const auto& shown = ui::script::shownMessages()[0];
  EXPECT_EQ(shown.text, "Language file missing\r\nLoading defaults - Please set language again");
  EXPECT_EQ(shown.caption, "Quillmere");
  EXPECT_EQ(shown.icon, ui::MsgIcon::Error);
  EXPECT_FALSE(LanguageKeyExists());
}

// An empty selection with a name stored gives Keep, so there is no message and no rebuild, and the
// key stays as it was.
TEST_F(LanguageDialogTest, NoFileWithAStoredLanguageJustCloses) {
  WriteUserSetting("Active", "Language", "English.lan3");
  RunMainWindow([&](ui::Dialog main) {
    OnNextMainWindow([](ui::Dialog d) { ui::user::click(d, LanguageOkButton); });
    ShowLanguageDialog(main);
    EXPECT_TRUE(ui::isAlive(main));
  });
  EXPECT_TRUE(ui::script::shownMessages().empty());
  EXPECT_EQ(ReadUserSetting("Active", "Language"), "English.lan3");
}

namespace {

struct Margins {
  double top, left, right, bottom;
};

Margins StoredMargins() {
  // Margins are stored in hundredths of a point: "2000" reads as 20. LeadingNumber takes only the
  // numeric start of the value.
  auto at = [](const char* key) { return platform::LeadingNumber(ReadUserSetting("Active", key)) / 100; };
  return {at("Top Margin"), at("Left Margin"), at("Right Margin"), at("Bottom Margin")};
}

// The medium is found by the exact text of its text number. The assert names that number when no
// item matches.
void ChooseMedium(ui::Dialog d, int text) {
  const int item = ui::findItemExact(d, MediaTypeCombo, Text(text));
  ASSERT_GE(item, 0) << text;
  ASSERT_TRUE(ui::user::selectItem(d, MediaTypeCombo, item));
}

// The page the print uses: the paper less the stored margins.
void ExpectPrintableAreaOf(const Margins& m) {
  const PageGeometry& page = Page();
  EXPECT_NEAR(page.printableWidthPt, page.paperWidthPt - m.left - m.right, 1e-3);
  EXPECT_NEAR(page.printableHeightPt, page.paperHeightPt - m.top - m.bottom, 1e-3);
}

void ExpectMargins(const Margins& got, const Margins& want) {
  EXPECT_NEAR(got.top, want.top, 1e-3);
  EXPECT_NEAR(got.left, want.left, 1e-3);
  EXPECT_NEAR(got.right, want.right, 1e-3);
  EXPECT_NEAR(got.bottom, want.bottom, 1e-3);
}

} // namespace

// The dark foil replaces the margins until another medium is chosen. The
// rebuilt window starts from the first medium, so the user's margins are
// back with it, and the foil chosen again and left again keeps them.
TEST_F(LanguageDialogTest, ARebuildLeavesTheDarkFoilAndItsMargins) {
  // This is the text number used to find the dark foil item in the media list.
  constexpr int kDarkFoil = 199;
  constexpr Margins kUser{20, 15, 16, 18};
  struct Change {
    const char* name;
    bool languageFiles; // else none is found: the built-in texts come back
  };
  // The window is rebuilt two ways: a language file loaded, or no file found so the built-in texts
  // come back.
  for (const Change& change : {Change{"another language", true}, Change{"built-in texts", false}}) {
    SCOPED_TRACE(change.name);
    ui::script::reset();
    // Built-in texts are reset and the previous run's file removed, so the Text(n) values written
    // below are the built-in ones.
    LoadDefaultTexts();
    std::filesystem::remove(folders.program() / "deutsch.lan3");
    WriteUserSetting("Active", "Language", "");
    if (change.languageFiles) {
      // Every built-in text, the printer label translated.
      std::ofstream file(folders.program() / "deutsch.lan3", std::ios::binary);
      // The count line is kLastBuiltInText, followed by entries 0 to kLastBuiltInText. Only text
      // 42 differs, so every other item, including the media names, matches the built-in texts.
      file << "Brindlecast Language file V3\r\nname\r\n" << kLastBuiltInText << "N" << Entry("0N" + Text(0));
      for (int n = 1; n <= kLastBuiltInText; ++n)
        file << "\r\n" << Entry(std::to_string(n) + "N" + (n == 42 ? "Drucker" : Text(n)));
      file << "\r\n>>>\r\n";
    }
    WriteUserSetting("Active", "Top Margin", "2000");
    WriteUserSetting("Active", "Left Margin", "1500");
    WriteUserSetting("Active", "Right Margin", "1600");
    WriteUserSetting("Active", "Bottom Margin", "1800");
    int rebuilt = 0;
    RunMainWindow([&](ui::Dialog first) {
      ChooseMedium(first, kDarkFoil);
      // Choosing the foil replaces the stored top margin: 20 becomes 38.55.
      ASSERT_NEAR(StoredMargins().top, 38.55, 1e-3);
      OnNextMainWindow([](ui::Dialog d) {
        ui::user::selectItem(d, LanguageList, 0);
        ui::user::click(d, LanguageOkButton);
      });
      OnNextMainWindow([&](ui::Dialog second) {
        ++rebuilt;
        EXPECT_EQ(ui::text(second, PrinterLabel), change.languageFiles ? "Drucker" : "Select Printer");
        // The rebuilt window is on medium text 101, and its slot records 101, not the foil's 199.
        EXPECT_EQ(ui::text(second, MediaTypeCombo), Text(101));
        EXPECT_EQ(ui::userSlot(second, MediaTypeCombo, MediaTextNumberSlot), 101);
        ExpectMargins(StoredMargins(), kUser);
        ExpectPrintableAreaOf(kUser);

        // With the foil chosen again, the printable area follows the foil's margins. Going back to
        // medium 101 must restore the user's 20, 15, 16, 18.
        ChooseMedium(second, kDarkFoil);
        ExpectPrintableAreaOf(StoredMargins());
        ChooseMedium(second, 101);
        ExpectMargins(StoredMargins(), kUser);
        ExpectPrintableAreaOf(kUser);
      });
      ASSERT_TRUE(ui::user::menuCommand(first, CmdLanguage));
      EXPECT_FALSE(ui::isAlive(first));
    });
    EXPECT_EQ(rebuilt, 1);
  }
}

// Inches chosen and a picture loaded: the rebuilt window shows the print size
// in inches under its "Inch" label, and reads a typed size in inches.
TEST_F(LanguageDialogTest, ARebuildShowsTheSizesInTheStoredUnit) {
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "photo.bmp";
  // The picture is 40 by 20 pixels at 72 dpi. Unit "I" is written after the defaults so that the
  // defaults do not reset it.
  shelltest::WriteTestBmp(picture, 40, 20, 72);
  WriteDefaultSettings();
  WriteUserSetting("Active", "Unit", "I");
  RunMainWindow([&](ui::Dialog first) {
    ASSERT_EQ(ui::text(first, UnitLabel), Text(2));
    ASSERT_TRUE(shelltest::LoadPictureIntoWindow(first, picture));
    const float width = Page().printWidthPt;
    // Nothing is selected and no language is stored, so OK reloads the built-in texts and rebuilds
    // the window.
    OnNextMainWindow([](ui::Dialog d) { ui::user::click(d, LanguageOkButton); }); // built-in texts
    OnNextMainWindow([&](ui::Dialog second) {
      EXPECT_EQ(ui::text(second, UnitLabel), Text(2));
      EXPECT_FLOAT_EQ(Page().printWidthPt, width);
      EXPECT_EQ(ui::text(second, XSizeEdit), image::SizeFieldText(Page().printWidthPt, "I"));
      EXPECT_EQ(ui::text(second, YSizeEdit), image::SizeFieldText(Page().printHeightPt, "I"));
      ASSERT_TRUE(ui::user::typeText(second, XSizeEdit, "2"));
      ASSERT_TRUE(ui::user::pressEnter(second));
      // The "2" typed is read in inches: 2 × 72 points = 144.
      EXPECT_NEAR(Page().printWidthPt, 144, 1e-3);
    });
    ASSERT_TRUE(ui::user::menuCommand(first, CmdLanguage));
  });
}
