/*
 * Drives the INI read and write functions against files in fresh temporary folders. Reads are
 * checked for case-blind lookup, trimming, quote stripping, length limits and byte order marks.
 * Writes are checked for keeping untouched lines, refusing line breaks and unwritable targets,
 * writing in place in read-only or sticky shared folders, and following links. Several tests apply
 * the same edits by IniWriteValues and by IniWriteValue one at a time, so the batch is judged
 * against single writes rather than fixed text. Tests that need another user run the writes
 * through RunUnprivileged and restore folder modes right after, before any skip or assertion.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/file_text.h"
#include "support/guarded_fifo.h"
#include "support/temp_folders.h"
#include "support/unprivileged.h"

using namespace platform;
using testsupport::RunUnprivileged;
namespace fs = std::filesystem;
using testsupport::Slurp;
using testsupport::Spit;

namespace {

// file is only a path; each test that needs content writes it with Spit first, and one test relies
// on it being absent.
class IniFileTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
  fs::path file = folders.common() / "test.ini";
};

} // namespace

TEST_F(IniFileTest, ReadRules) {
  // The CRLF endings, the blank after a value, a key repeated in another case and a second section
  // spelled [ACTIVE] each set up one row of the table below.
  Spit(file,
       "; comment\r\n"
       "[Active]\r\n"
       "Language = English.lan3 \r\n"
       "Quoted=\"  spaced  \"\r\n"
       "Empty=\r\n"
       "Printer=first\r\n"
       "PRINTER=second\r\n"
       "[ACTIVE]\r\n"
       "Other=in second section\r\n"
       "[Stats]\r\n"
       "Option=3\r\n");
  struct {
    const char* section;
    const char* key;
    const char* value;
    bool found;
  } cases[] = {
      {"Active", "language", "English.lan3", true}, // names without case, value trimmed
      {"ACTIVE", "LANGUAGE", "English.lan3", true},
      {"Active", "Quoted", "  spaced  ", true},     // one pair of quotes stripped
      {"Active", "Empty", "", true},                // empty but present
      {"Active", "Missing", "", false},             // missing reads ""
      {"Active", "Printer", "first", true},         // first match wins
      {"Active", "Other", "", false},               // only the first [Active] counts
      {"stats", "option", "3", true},
      {"Nope", "Option", "", false},
  };
  // found separates an empty value that is present from a missing key, though both read as an
  // empty string.
  for (const auto& c : cases) {
    const auto r = IniReadValue(file, c.section, c.key);
    EXPECT_EQ(r.value, c.value) << c.section << "/" << c.key;
    EXPECT_EQ(r.found, c.found) << c.section << "/" << c.key;
  }
  // A file that does not exist is not an error to the reader; it only reports not found.
  EXPECT_FALSE(IniReadValue(folders.common() / "absent.ini", "Active", "Printer").found);
}

TEST_F(IniFileTest, ValueLengthLimits) {
  // 254 characters is the default read limit. A value of exactly that length reads back whole, a
  // 300-character value is accepted but reads as its first 254, and an explicit limit of 30 cuts
  // shorter.
  const std::string v254(254, 'x');
  ASSERT_EQ(IniWriteValue(file, "Active", "Long", v254), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Long").value, v254);
  ASSERT_EQ(IniWriteValue(file, "Active", "Longer", std::string(300, 'y')), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Longer").value, std::string(254, 'y'));
  EXPECT_EQ(IniReadValue(file, "Active", "Longer", 30).value, std::string(30, 'y'));
  // Characters, not bytes: a cut never splits a UTF-8 sequence.
  std::string umlauts;
  // Each ä is two bytes, so 260 of them make 520 bytes; the 254-character cut keeps 508 bytes,
  // which is 254 whole sequences.
  for (int i = 0; i < 260; ++i) umlauts += "\xC3\xA4";
  ASSERT_EQ(IniWriteValue(file, "Active", "Text", umlauts), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Text").value, umlauts.substr(0, 508));
}

// A value written as IniValueReadingBackAs gives it reads back as it was;
// only values the read rules would change are quoted. The line as written
// keeps its quotes.
TEST_F(IniFileTest, AValueWrittenToReadBackComesBackWhole) {
  // line is the raw text after the equals sign. A value that both starts and ends with a quote
  // gets one more pair, so stripping one pair restores it. Leading or trailing blanks are quoted
  // so trimming cannot remove them. A lone quote is left as it is.
  const struct {
    const char* value;
    const char* line;
  } cases[] = {
      {"Matte", "Matte"},
      {"\"Matte\"", "\"\"Matte\"\""},
      {"Transfer \"Matte\" A4", "Transfer \"Matte\" A4"},
      {"\"Matte\" and \"Gloss\"", "\"\"Matte\" and \"Gloss\"\""},
      {"\"", "\""},
      {"\"\"", "\"\"\"\""},
      {" padded\t", "\" padded\t\""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_EQ(IniWriteValue(file, "Active", "PaperSize", IniValueReadingBackAs(c.value)), kIniOk);
    EXPECT_EQ(IniReadValue(file, "Active", "PaperSize").value, c.value);
    EXPECT_EQ(IniReadValueAsWritten(file, "Active", "PaperSize").value, c.line);
  }
}

TEST_F(IniFileTest, WritesKeepOtherLinesAndSpelling) {
  // The line without an equals sign survives untouched. The blank line before [Stats] shows that a
  // new key goes after the last non-blank line of its section.
  const std::string before =
      "; keep me\r\n"
      "[Active]\r\n"
      "Printer=old\r\n"
      "  odd line without equals\r\n"
      "\r\n"
      "[Stats]\r\n"
      "Option=3\r\n";
  Spit(file, before);
  ASSERT_EQ(IniWriteValue(file, "ACTIVE", "PRINTER", "new"), kIniOk);
  ASSERT_EQ(IniWriteValue(file, "active", "Tray", "AUTO"), kIniOk);
  ASSERT_EQ(IniWriteValue(file, "KYMC", "Profile", "FF"), kIniOk);
  // New lines take the file's CRLF endings. Printer keeps its spelling although it was written as
  // PRINTER, and the missing KYMC section is appended at the end.
  EXPECT_EQ(Slurp(file),
            "; keep me\r\n"
            "[Active]\r\n"
            "Printer=new\r\n"
            "  odd line without equals\r\n"
            "Tray=AUTO\r\n"
            "\r\n"
            "[Stats]\r\n"
            "Option=3\r\n"
            "[KYMC]\r\n"
            "Profile=FF\r\n");
}

TEST_F(IniFileTest, CreatesFileAndRefusesLineBreaks) {
  // The first write creates the missing file; kIniPathNotFound comes only from a missing folder.
  ASSERT_EQ(IniWriteValue(file, "Active", "Unit", "M"), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Unit").value, "M");
  const std::string before = Slurp(file);
  // A value holding line breaks, a key holding an equals sign and a section name holding a closing
  // bracket would each add lines or split a name. All three are refused, and the file stays byte
  // for byte as before.
  EXPECT_EQ(IniWriteValue(file, "Active", "Unit", "M\r\n[Evil]\r\nX=1"), kIniInvalidData);
  EXPECT_EQ(IniWriteValue(file, "Active", "Bad=Key", "1"), kIniInvalidData);
  EXPECT_EQ(IniWriteValue(file, "Bad]Section", "Key", "1"), kIniInvalidData);
  EXPECT_EQ(Slurp(file), before);
  EXPECT_EQ(IniWriteValue(folders.common() / "no" / "such" / "x.ini", "A", "B", "C"), kIniPathNotFound);
}

TEST_F(IniFileTest, ReadOnlyFileIsRefusedAndKept) {
  Spit(file, "[Active]\nUnit=C\n");
  ::chmod(file.c_str(), 0444);
  // The folder would allow a new file to be renamed over this one, yet the 0444 file is refused
  // and keeps its value.
  EXPECT_EQ(IniWriteValue(file, "Active", "Unit", "M"), kIniAccessDenied);
  EXPECT_EQ(IniReadValue(file, "Active", "Unit").value, "C");
  ::chmod(file.c_str(), 0644);
  // No temporary files left behind by the failed write.
  int entries = 0;
  // The count of 1 is the ini file itself; a leftover temporary file would raise it.
  for (const auto& e : fs::directory_iterator(folders.common())) (void)e, ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(IniFileTest, ByteOrderMarks) {
  // A UTF-8 byte order mark is skipped on reading and kept on writing, and the new line takes the
  // file's LF endings.
  Spit(file, "\xEF\xBB\xBF[Active]\nLanguage=Deutsch.lan3\n");
  EXPECT_EQ(IniReadValue(file, "Active", "Language").value, "Deutsch.lan3");
  ASSERT_EQ(IniWriteValue(file, "Active", "Unit", "I"), kIniOk);
  EXPECT_EQ(Slurp(file), "\xEF\xBB\xBF[Active]\nLanguage=Deutsch.lan3\nUnit=I\n");

  const std::string text = "[Active]\r\nName=\xC3\xA9t\xC3\xA9\r\n";
  // A UTF-16LE file: the FF FE mark, then each ASCII byte followed by a zero byte. é is E9 00 and
  // must read back as its UTF-8 form C3 A9.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("[Active]\r\nName=")) utf16 += std::string{c, '\0'};
  utf16 += std::string("\xE9\0t\0\xE9\0\r\0\n\0", 10);
  Spit(file, utf16);
  EXPECT_EQ(IniReadValue(file, "Active", "Name").value, "\xC3\xA9t\xC3\xA9");
  ASSERT_EQ(IniWriteValue(file, "Active", "Unit", "C"), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Unit").value, "C");
  // After the write the file still begins with FF FE and '[' as 5B 00, so the encoding was kept.
  EXPECT_EQ(Slurp(file).substr(0, 4), std::string("\xFF\xFE[\0", 4));
}

TEST_F(IniFileTest, SectionListingAndDelete) {
  // The lookup of papers ignores case, pairs keep file order so index 2 is Custom2, and section
  // names are listed as the file spells them.
  Spit(file, "[Papers]\nNumber=2\nCustom1=a^1\nCustom2=b^2\n[Other]\n");
  const auto pairs = IniReadSection(file, "papers");
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[2].first, "Custom2");
  EXPECT_EQ(pairs[2].second, "b^2");
  EXPECT_EQ(IniSectionNames(file), (std::vector<std::string>{"Papers", "Other"}));
  ASSERT_EQ(IniDeleteKey(file, "Papers", "Custom1"), kIniOk);
  EXPECT_FALSE(IniReadValue(file, "Papers", "Custom1").found);
  // Deleting a key that is not there still returns kIniOk.
  EXPECT_EQ(IniDeleteKey(file, "Papers", "Nothing"), kIniOk);
}

// The shared all-users layout: a file every user may write in a folder only
// its owner (or nobody) may write.
TEST_F(IniFileTest, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
  // With the folder at 0555 and the file at 0666, no temporary file can be made beside it, so an
  // unprivileged write can only go in place.
  const fs::path folder = folders.common() / "shared";
  fs::create_directories(folder);
  const fs::path shared = folder / "QuillmerePro.ini";
  // The long printer name makes the file shrink, so the in-place write must drop the old tail.
  Spit(shared, "[Active]\nLanguage=Deutsch.lan3\nUnit=C\nPrinter=a rather long printer name\n");
  ::chmod(shared.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);
  struct stat before {};
  ::stat(shared.c_str(), &before);
  // First checks that the unprivileged user can reach the file at all. If not, the folder mode is
  // restored before skipping.
  if (RunUnprivileged([&] { return ::access(shared.c_str(), W_OK) == 0 ? 0 : 1; }) != 0) {
    ::chmod(folder.c_str(), 0755);
    GTEST_SKIP() << "the temporary folder cannot be reached without root's rights";
  }

  const int rc = RunUnprivileged([&] {
    const IniEdit edits[] = {{"Active", "Printer", "short"}, {"Active", "Tray", "AUTO"}};
    // The single write's code goes in the hundreds and the batch's below it, so either failure
    // shows in the one value RunUnprivileged returns.
    return IniWriteValue(shared, "Active", "Language", "English.lan3") * 100 + IniWriteValues(shared, edits);
  });
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(rc, kIniOk);
  EXPECT_EQ(Slurp(shared), "[Active]\nLanguage=English.lan3\nUnit=C\nPrinter=short\nTray=AUTO\n");
  struct stat after {};
  ::stat(shared.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino); // the same file, not a replacement
  EXPECT_EQ(after.st_mode & 07777, 0666u);
  int entries = 0;
  // Only the ini file remains, so the in-place write left no temporary file.
  for (const auto& e : fs::directory_iterator(folder)) (void)e, ++entries;
  EXPECT_EQ(entries, 1);

  // A file that is missing there cannot be created: the failure is reported.
  ::chmod(folder.c_str(), 0555);
  // With no file to write into, the read-only folder refuses creation and the result is
  // kIniAccessDenied.
  EXPECT_EQ(RunUnprivileged([&] { return IniWriteValue(folder / "new.ini", "A", "B", "C"); }), kIniAccessDenied);
  ::chmod(folder.c_str(), 0755);
  EXPECT_FALSE(fs::exists(folder / "new.ini"));
}

// A folder every user may add files to but only replace their own (1777):
// the temporary file is made, but it may not replace another user's file.
TEST_F(IniFileTest, AnotherUsersFileInASharedStickyFolderIsWrittenInPlace) {
  // Under 01777 the unprivileged user may create a temporary file but may not rename it over a
  // file the test's own user owns, so the write has to go into the existing file.
  const fs::path folder = folders.common() / "sticky";
  fs::create_directories(folder);
  ::chmod(folder.c_str(), 01777);
  const fs::path shared = folder / "QuillmerePro.ini";
  Spit(shared, "[Active]\nLanguage=Deutsch.lan3\nUnit=C\n");
  ::chmod(shared.c_str(), 0666);
  struct stat before {};
  ::stat(shared.c_str(), &before);
  if (RunUnprivileged([&] { return ::access(shared.c_str(), W_OK) == 0 ? 0 : 1; }) != 0)
    GTEST_SKIP() << "the temporary folder cannot be reached without root's rights";

  EXPECT_EQ(RunUnprivileged([&] { return IniWriteValue(shared, "Active", "Language", "English.lan3"); }), kIniOk);
  EXPECT_EQ(Slurp(shared), "[Active]\nLanguage=English.lan3\nUnit=C\n");
  struct stat after {};
  ::stat(shared.c_str(), &after);
  // The same inode and owner show the file was rewritten, not replaced by one the unprivileged
  // user owns.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, before.st_uid);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(folder)) (void)e, ++entries;
  EXPECT_EQ(entries, 1); // the refused temporary file is gone
}

TEST_F(IniFileTest, SymbolicLinksAreWrittenThroughToTheirTarget) {
  const fs::path real = folders.common() / "real";
  fs::create_directories(real);
  // The four cases are an absolute link, a link relative to its own folder, a dangling link whose
  // target the write creates, and a link to the absolute link, whose write lands in
  // abs-target.ini.
  struct Case {
    const char* name;
    fs::path link, target;
    fs::path pointsTo;
  } cases[] = {
      {"absolute", folders.common() / "abs.ini", real / "abs-target.ini", real / "abs-target.ini"},
      {"relative", folders.common() / "rel.ini", real / "rel-target.ini", "real/rel-target.ini"},
      {"dangling", folders.common() / "new.ini", real / "new-target.ini", "real/new-target.ini"},
      {"link to a link", folders.common() / "chain.ini", real / "abs-target.ini", "abs.ini"},
  };
  Spit(real / "abs-target.ini", "[Active]\nUnit=C\n");
  Spit(real / "rel-target.ini", "[Active]\nUnit=C\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_symlink(c.pointsTo, c.link);
    ASSERT_EQ(IniWriteValue(c.link, "Active", "Language", c.name), kIniOk);
    // After each write the link is still a link, and the value is read back from the target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(c.link)));
    EXPECT_EQ(IniReadValue(c.target, "Active", "Language").value, c.name);
  }
  // The target kept its other keys through the write.
  EXPECT_EQ(IniReadValue(real / "rel-target.ini", "Active", "Unit").value, "C");
}

TEST_F(IniFileTest, SeveralValuesAreWrittenTogetherOrNotAtAll) {
  Spit(file, "[Papers]\nNumber=3\nCustom1=a\nCustom2=b\nCustom3=c\n");
  // Shifting the Custom values down and emptying Custom3 needs all edits in one file state. Number
  // is set in place, and Active is appended as a new section.
  const IniEdit edits[] = {{"Papers", "Custom1", "b"}, {"Papers", "Custom2", "c"}, {"Papers", "Custom3", ""},
                           {"Papers", "Number", "2"}, {"Active", "Unit", "M"}};
  ASSERT_EQ(IniWriteValues(file, edits), kIniOk);
  EXPECT_EQ(Slurp(file), "[Papers]\nNumber=2\nCustom1=b\nCustom2=c\nCustom3=\n[Active]\nUnit=M\n");
  // A larger batch (set through an index of the keys) gives what the same
  // values written one by one give, duplicate sections and spellings included.
  const std::string text = "; top\r\n[Papers]\r\nNUMBER=1\r\ncustom1=a\r\n\r\n[Other]\r\nX=1\r\n"
                           "[papers]\r\nCustom2=second section\r\n";
  // one.ini gets the same edits one at a time, and the batch result must match it byte for byte.
  // Custom1 is set twice, so its later value is the one that counts.
  std::vector<IniEdit> many = {{"papers", "Number", "12"}, {"Other", "x", "2"}, {"New", "Key", "v"}};
  for (int i = 1; i <= 12; ++i) many.push_back({"Papers", "Custom" + std::to_string(i), "r" + std::to_string(i)});
  many.push_back({"PAPERS", "custom1", "again"});
  const fs::path oneByOne = folders.common() / "one.ini";
  Spit(oneByOne, text);
  for (const IniEdit& e : many) ASSERT_EQ(IniWriteValue(oneByOne, e.section, e.key, e.value), kIniOk);
  Spit(file, text);
  ASSERT_EQ(IniWriteValues(file, many), kIniOk);
  EXPECT_EQ(Slurp(file), Slurp(oneByOne));

  const std::string before = Slurp(file);
  // The second edit holds a line break, so the whole batch is refused and the valid Number edit is
  // not written either.
  const IniEdit bad[] = {{"Papers", "Number", "9"}, {"Papers", "Custom1", "x\ny"}};
  EXPECT_EQ(IniWriteValues(file, bad), kIniInvalidData);
  EXPECT_EQ(Slurp(file), before);
}

// An INI file (a settings file the user chose) that is not a regular file
// reads as an unreadable one, at once; a write to it is refused the same way.
TEST_F(IniFileTest, WhatIsNotARegularFileReadsAsMissingAtOnce) {
  // Every path made is named chosen.bcfg but is not a regular file. Each one must fail reading,
  // listing and writing.
  const testsupport::NotRegularFiles paths(folders.root(), "chosen.bcfg");
  ASSERT_TRUE(paths.made());
  for (const auto& path : paths.paths()) {
    SCOPED_TRACE(path.string());
    const auto took = testsupport::TimeOf([&] {
      EXPECT_FALSE(IniReadValue(path, "Active", "White Mask %").found);
      EXPECT_TRUE(IniReadSection(path, "Active").empty());
      EXPECT_TRUE(IniSectionNames(path).empty());
      EXPECT_EQ(IniWriteValue(path, "Active", "Unit", "M"), kIniAccessDenied);
    });
    // The one-second bound checks that no call waits on such a path before giving up.
    EXPECT_LT(took, std::chrono::seconds(1));
  }
}

// The rules a batch must keep however it finds its keys, each case also
// against the same values written one by one.
TEST_F(IniFileTest, BatchKeepsTheRulesOfSingleWrites) {
  // The cases also show line endings. LF files get LF, a CRLF file without a final line break gets
  // one, and an empty file gets CRLF.
  struct {
    const char* what;
    std::string before;
    std::vector<IniEdit> edits;
    std::string after;
  } cases[] = {
      {"keys differing in case are one key; its first spelling stays",
       "[A]\nKey=1\n",
       {{"a", "KEY", "2"}, {"A", "kEy", "3"}, {"A", "New", "4"}, {"a", "NEW", "5"}},
       "[A]\nKey=3\nNew=5\n"},
      {"a key present twice: only the first is set",
       "[A]\nk=1\nK=2\n",
       {{"A", "k", "x"}, {"A", "K", "y"}},
       "[A]\nk=y\nK=2\n"},
      {"a section present twice: the first gets the new keys, before its blank lines",
       "[S]\nx=1\n\n[T]\n[s]\ny=2\n",
       {{"s", "y", "3"}, {"S", "z", "4"}, {"S", "x", "5"}},
       "[S]\nx=5\ny=3\nz=4\n\n[T]\n[s]\ny=2\n"},
      {"missing sections are added at the end in order, with their keys",
       "[A]\r\nk=1",
       {{"N", "a", "1"}, {"M", "b", "2"}, {"n", "c", "3"}, {"A", "j", "4"}, {"m", "B", "5"}},
       "[A]\r\nk=1\r\nj=4\r\n[N]\r\na=1\r\nc=3\r\n[M]\r\nb=5\r\n"},
      {"into an empty file",
       "",
       {{"P", "Number", "1"}, {"P", "Custom1", "a"}, {"p", "number", "2"}},
       "[P]\r\nNumber=2\r\nCustom1=a\r\n"},
      {"blanks around names: a key is found by its trimmed name only",
       "[A]\n k = 1\n",
       {{"A", "k", "2"}, {"A", " k", "3"}, {"A", " k", "4"}},
       "[A]\nk=2\n k=3\n k=4\n"},
      {"a comment that looks like a key is never set",
       "[A]\n;k=1\n",
       {{"A", ";k", "2"}, {"A", ";k", "3"}},
       "[A]\n;k=1\n;k=2\n;k=3\n"},
  };
  const fs::path oneByOne = folders.common() / "one.ini";
  // Each case runs twice: first alone against a fixed result, then padded with edits to More and
  // compared with single writes.
  for (const auto& c : cases) {
    Spit(file, c.before);
    ASSERT_EQ(IniWriteValues(file, c.edits), kIniOk) << c.what;
    EXPECT_EQ(Slurp(file), c.after) << c.what;
    // Also as part of a larger batch, and against single writes.
    std::vector<IniEdit> many = c.edits;
    // i % 13 makes K0 to K6 appear twice in the 20 padding edits, so the padding also sets keys
    // already set earlier in the same batch.
    for (int i = 0; i < 20; ++i) many.push_back({"More", "K" + std::to_string(i % 13), std::to_string(i)});
    Spit(file, c.before);
    Spit(oneByOne, c.before);
    ASSERT_EQ(IniWriteValues(file, many), kIniOk) << c.what;
    for (const IniEdit& e : many) ASSERT_EQ(IniWriteValue(oneByOne, e.section, e.key, e.value), kIniOk);
    EXPECT_EQ(Slurp(file), Slurp(oneByOne)) << c.what;
  }
}

// Random batches over a few look-alike names give what single writes give.
TEST_F(IniFileTest, RandomBatchesMatchSingleWrites) {
  // The names differ only in case or a leading blank, so lookups that trim or ignore case collide.
  // The start text has a duplicate section, a blank-only line and no final line break.
  const char* sections[] = {"A", "a", "B", " A", "C"};
  const char* keys[] = {"k", "K", "j", " k", "x"};
  const std::string start = "; head\n[A]\nk=0\n\n[B]\nK=1\n[a]\nj=2\n  \n[C]\nx=3  ";
  const fs::path oneByOne = folders.common() / "one.ini";
  // The fixed-seed linear congruential generator gives the same 12 rounds on every run. next(n)
  // takes bits 16 and up, whose cycle is longer than that of the low bits, reduced to 0 through
  // n-1.
  std::uint32_t seed = 12345;
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
  };
  for (int round = 0; round < 12; ++round) {
    std::vector<IniEdit> edits;
    const int count = 1 + next(30);
    // Each round has 1 to 30 edits, and each value is the edit's index, so a later edit of the
    // same key shows which one won.
    for (int i = 0; i < count; ++i) edits.push_back({sections[next(5)], keys[next(5)], std::to_string(i)});
    Spit(file, start);
    Spit(oneByOne, start);
    ASSERT_EQ(IniWriteValues(file, edits), kIniOk);
    for (const IniEdit& e : edits) ASSERT_EQ(IniWriteValue(oneByOne, e.section, e.key, e.value), kIniOk);
    ASSERT_EQ(Slurp(file), Slurp(oneByOne)) << "round " << round;
  }
}
