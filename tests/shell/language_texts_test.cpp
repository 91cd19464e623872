/*
 * Checks how the shell's shared table of numbered interface texts is filled, first from the
 * built-in defaults and then from a language file. A usable file has a version 3 header on line
 * one, a count such as 312N on line three, and then encoded entries that are read until a ">>>"
 * line or the entry numbered as the count. The table is global state, so most tests reset it with
 * CreateLanguageTexts or LoadDefaultTexts before loading. The tests also cover decoding of single
 * entries and lookup of file names in any case. They check the fallback to built-in texts, with
 * its message, for missing, outdated or non-regular files, and that names reaching out of the
 * program folder are refused.
 */
#include "shell/language/language_texts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/text_encoding.h"
#include "shell/language/language_dialog_list.h"
#include "support/guarded_fifo.h"
#include "support/language_entries.h"
#include "support/shown_messages.h"
#include "support/temp_folders.h"

namespace {

using testsupport::Entry;

// Language file names are looked up in the program folder that TempFolders provides. Write stores
// the content in binary mode, so the CR LF line ends reach the file exactly as written.
class LanguageFileTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(folders.program() / name, std::ios::binary) << content;
  }
};

} // namespace

// A number with no built-in text (25) and one far past the table (5000) both give an empty string
// rather than failing.
TEST(LanguageTexts, BuiltInTexts) {
  shell::CreateLanguageTexts();
  shell::LoadDefaultTexts();
  EXPECT_EQ(shell::Text(0), "Quillmere Pro");
  EXPECT_EQ(shell::Text(5), "Cancel");
  EXPECT_EQ(shell::Text(135), "The original image is to big\r\nfor the requested copies\r\nPlease reduce the size/resolution");
  EXPECT_EQ(shell::Text(288), "For\\numcopy\\copies the overall cost is");
  EXPECT_EQ(shell::Text(225), "PLN Tip\"");
  EXPECT_NE(shell::Text(205).find("in \xE2\x80\x98White Last Mode\xE2\x80\x99! Load"), std::string::npos);
  EXPECT_EQ(shell::Text(279), "Print && Statistics");
  EXPECT_EQ(shell::Text(25), "");
  EXPECT_EQ(shell::Text(5000), "");
}

// Each entry is decoded both in its stored form and as built by the Entry helper, and both give
// number 5 and "Cancel". Asterisks before the number and a trailing run of them are cut off while
// the space before them stays, and a line without a number decodes as number 0.
TEST(LanguageTexts, DecodeEntries) {
  EXPECT_EQ(shell::DecodeLanguageEntry("NQBOAEMAYQBuAGMAZQBsAA==").number, 5);
  EXPECT_EQ(shell::DecodeLanguageEntry("NQBOAEMAYQBuAGMAZQBsAA==").text, "Cancel");
  EXPECT_EQ(shell::DecodeLanguageEntry(Entry("5NCancel")).number, 5);
  EXPECT_EQ(shell::DecodeLanguageEntry(Entry("5NCancel")).text, "Cancel");
  EXPECT_EQ(shell::DecodeLanguageEntry(Entry("**12NText ***")).text, "Text ");
  EXPECT_EQ(shell::DecodeLanguageEntry(Entry("7N\xC3\x9C" "ber")).text, "\xC3\x9C" "ber");
  EXPECT_EQ(shell::DecodeLanguageEntry(Entry("no number")).number, 0);
  EXPECT_EQ(shell::DecodeBase64Text("QUJD"), "ABC");
  EXPECT_EQ(shell::DecodeBase64Text("QQ=="), "A");
  EXPECT_EQ(shell::DecodeBase64Text("Q!=="), std::string("@")); // '!' counts as 0
  EXPECT_EQ(shell::EscapeLanguageText("a\\nb \\numcopy\\ c"), "a\r\nb \\numcopy\\ c");
}

// Line two is free text and 312N sizes the table to 313 slots (0 to 312). Text 0 keeps the
// built-in title despite the file's own entry 0, and the ">>>" line ends reading, so entry 6 is
// never loaded.
TEST_F(LanguageFileTest, LoadsV3File) {
  Write("Test.lan3", "Brindlecast Language file V3\r\nfree text\r\n312N" + Entry("0NNot the title") + "\r\n" +
                         Entry("5NAbbrechen") + "\r\n" + Entry("288NF\xC3\xBCr\\numcopy\\Kopien\\nzusammen") +
                         "\r\n>>>\r\n" + Entry("6NNever read") + "\r\n");
  shell::LoadDefaultTexts();
  shell::LoadLanguageFile("Test.lan3");
  EXPECT_EQ(shell::Text(0), "Quillmere Pro");
  EXPECT_EQ(shell::Text(5), "Abbrechen");
  EXPECT_EQ(shell::Text(288), "F\xC3\xBCr\\numcopy\\Kopien\r\nzusammen");
  EXPECT_EQ(shell::Text(6), ""); // not merged with the built-in texts
  EXPECT_EQ(shell::LanguageTexts().size(), 313u);
  // The version check gives 0 for a usable V3 file and 1 for an outdated or missing one.
  EXPECT_EQ(shell::CheckLanguageFileVersion("Test.lan3"), 0);
}

// 320N gives 321 slots. The negative entry is skipped, and reading stops at the entry numbered as
// the count, with no ">>>" line needed.
TEST_F(LanguageFileTest, LargerCountAndEndRules) {
  Write("Big.lan3", "Brindlecast Language file V3\r\n\r\n320N" + Entry("319NLate") + "\r\n" + Entry("-4NSkipped") +
                        "\r\n" + Entry("320NLast") + "\r\n" + Entry("2NAfter the last number") + "\r\n");
  shell::LoadLanguageFile("Big.lan3");
  ASSERT_EQ(shell::LanguageTexts().size(), 321u);
  EXPECT_EQ(shell::Text(319), "Late");
  EXPECT_EQ(shell::Text(320), "Last");
  EXPECT_EQ(shell::Text(2), ""); // reading stopped at number 320

  // A count of 999999999 is capped at 20001 slots instead of allocating that many, yet an entry
  // within the cap still loads.
  Write("Huge.lan3", "Brindlecast Language file V3\r\n\r\n999999999N" + Entry("1NOne") + "\r\n");
  shell::LoadLanguageFile("Huge.lan3");
  EXPECT_LE(shell::LanguageTexts().size(), 20001u);
  EXPECT_EQ(shell::Text(1), "One");
}

// An outdated header and an absent file both leave the built-in texts in force.
TEST_F(LanguageFileTest, MissingAndOutOfDateFilesFallBack) {
  Write("Old.lan3", "Brindlecast Language file V2\r\nx\r\n");
  shell::CreateLanguageTexts();
  shell::LoadLanguageFile("Old.lan3");
  EXPECT_EQ(shell::Text(5), "Cancel");
  EXPECT_EQ(shell::CheckLanguageFileVersion("Old.lan3"), 1);
  shell::CreateLanguageTexts();
  shell::LoadLanguageFile("Nothing.lan3");
  EXPECT_EQ(shell::Text(6), "OK");
  EXPECT_EQ(shell::CheckLanguageFileVersion("Nothing.lan3"), 1);
}

TEST_F(LanguageFileTest, StoredNameFindsTheFileWhateverItsCase) {
  // Start-up lower-cases the stored name; the file on disk keeps its own case.
  Write("Deutsch.lan3", "Brindlecast Language file V3\r\n\r\n312N" + Entry("5NAbbrechen") + "\r\n>>>\r\n");
  shell::CreateLanguageTexts();
  shell::LoadLanguageFile("deutsch.lan3");
  EXPECT_EQ(shell::Text(5), "Abbrechen");
  // The version check also finds the file under a name in another case.
  EXPECT_EQ(shell::CheckLanguageFileVersion("DEUTSCH.LAN3"), 0);
}

// Line 3 holds the count without its "N": the entries after it are read all
// the same.
TEST_F(LanguageFileTest, CountLineWithoutItsLetter) {
  const std::string entries = Entry("5NAbbrechen") + "\r\n" + Entry("42NDrucker") + "\r\n>>>\r\n";
  // With "312" or with an empty third line, the table keeps its default size of 313.
  const std::string line3s[] = {"312", ""};
  for (const std::string& line3 : line3s) {
    Write("NoN.lan3", "Brindlecast Language file V3\r\n\r\n" + line3 + "\r\n" + entries);
    shell::LoadDefaultTexts();
    shell::LoadLanguageFile("NoN.lan3");
    EXPECT_EQ(shell::Text(5), "Abbrechen") << line3;
    EXPECT_EQ(shell::Text(42), "Drucker") << line3;
    EXPECT_EQ(shell::Text(0), "Quillmere Pro") << line3;
    EXPECT_EQ(shell::LanguageTexts().size(), 313u) << line3;
  }
}

// A plain name without ".lan3" is looked up like any other: found, it loads;
// missing, it says so and the built-in texts are used. Only a name that
// reaches out of the program folder is refused without a word.
TEST_F(LanguageFileTest, NamesWithoutTheExtension) {
  // This file has no extension, and a lookup under any case of its name still finds it.
  Write("deutsch", "Brindlecast Language file V3\r\n\r\n312N" + Entry("5NAbbrechen") + "\r\n>>>\r\n");
  std::filesystem::create_directories(folders.program() / "folder");
  struct Case {
    const char* name;
    const char* text5;
    bool missingMessage;
  };
  // Names that are not found, including a folder and a different extension, show the missing
  // message. The "..", "sub/" and empty names are refused without any message.
  const Case cases[] = {
      {"deutsch", "Abbrechen", false},   {"DEUTSCH", "Abbrechen", false},
      {"english.lang", "Cancel", true},  {"francais", "Cancel", true},
      {"folder", "Cancel", true},        {"../deutsch", "Cancel", false},
      {"sub/deutsch", "Cancel", false},  {"", "Cancel", false},
  };
  for (const Case& c : cases) {
    testsupport::ShownMessages messages;
    shell::CreateLanguageTexts();
    shell::LoadLanguageFile(c.name);
    EXPECT_EQ(shell::Text(5), c.text5) << c.name;
    ASSERT_EQ(messages.shown().size(), c.missingMessage ? 1u : 0u) << c.name;
    if (!c.missingMessage) continue;
    const auto& box = messages.shown()[0];
    EXPECT_EQ(box.caption, "Quillmere");
    // The message names the full path inside the program folder.
    EXPECT_EQ(box.text, (folders.program() / c.name).string() +
                            " Missing\r\nLoading defaults - Please set language once open");
  }
}

// A language file that is not a regular file is a missing one, told at
// once: listing the languages or loading one never waits for a FIFO.
TEST_F(LanguageFileTest, WhatIsNotARegularFileIsMissingAtOnce) {
  // Each entry that NotRegularFiles makes under the language name is checked and loaded within one
  // second, with one missing message each.
  const testsupport::NotRegularFiles paths(folders.program(), "Lang.lan3");
  ASSERT_TRUE(paths.made());
  for (const auto& path : paths.paths()) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    testsupport::ShownMessages messages;
    shell::CreateLanguageTexts();
    const auto took = testsupport::TimeOf([&] {
      EXPECT_EQ(shell::CheckLanguageFileVersion(name), 1);
      shell::LoadLanguageFile(name);
    });
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(shell::Text(5), "Cancel");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, path.string() + " Missing\r\nLoading defaults - Please set language once open");
  }
  // Listing the usable languages finds none here, and it also returns without waiting.
  EXPECT_LT(testsupport::TimeOf([] { EXPECT_TRUE(shell::UsableLanguageNames().empty()); }), std::chrono::seconds(1));
}
