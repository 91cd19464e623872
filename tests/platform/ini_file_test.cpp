#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "support/temp_folders.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class IniFileTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
  fs::path file = folders.common() / "test.ini";
};

} // namespace

TEST_F(IniFileTest, ReadRules) {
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
  for (const auto& c : cases) {
    const auto r = IniReadValue(file, c.section, c.key);
    EXPECT_EQ(r.value, c.value) << c.section << "/" << c.key;
    EXPECT_EQ(r.found, c.found) << c.section << "/" << c.key;
  }
  EXPECT_FALSE(IniReadValue(folders.common() / "absent.ini", "Active", "Printer").found);
}

TEST_F(IniFileTest, ValueLengthLimits) {
  const std::string v254(254, 'x');
  ASSERT_EQ(IniWriteValue(file, "Active", "Long", v254), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Long").value, v254);
  ASSERT_EQ(IniWriteValue(file, "Active", "Longer", std::string(300, 'y')), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Longer").value, std::string(254, 'y'));
  EXPECT_EQ(IniReadValue(file, "Active", "Longer", 30).value, std::string(30, 'y'));
  // Characters, not bytes: a cut never splits a UTF-8 sequence.
  std::string umlauts;
  for (int i = 0; i < 260; ++i) umlauts += "\xC3\xA4";
  ASSERT_EQ(IniWriteValue(file, "Active", "Text", umlauts), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Text").value, umlauts.substr(0, 508));
}

TEST_F(IniFileTest, WritesKeepOtherLinesAndSpelling) {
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
  ASSERT_EQ(IniWriteValue(file, "Active", "Unit", "M"), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Unit").value, "M");
  const std::string before = Slurp(file);
  EXPECT_EQ(IniWriteValue(file, "Active", "Unit", "M\r\n[Evil]\r\nX=1"), kIniInvalidData);
  EXPECT_EQ(IniWriteValue(file, "Active", "Bad=Key", "1"), kIniInvalidData);
  EXPECT_EQ(IniWriteValue(file, "Bad]Section", "Key", "1"), kIniInvalidData);
  EXPECT_EQ(Slurp(file), before);
  EXPECT_EQ(IniWriteValue(folders.common() / "no" / "such" / "x.ini", "A", "B", "C"), kIniPathNotFound);
}

TEST_F(IniFileTest, ReadOnlyFileIsRefusedAndKept) {
  Spit(file, "[Active]\nUnit=C\n");
  ::chmod(file.c_str(), 0444);
  EXPECT_EQ(IniWriteValue(file, "Active", "Unit", "M"), kIniAccessDenied);
  EXPECT_EQ(IniReadValue(file, "Active", "Unit").value, "C");
  ::chmod(file.c_str(), 0644);
  // No temporary files left behind by the failed write.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(folders.common())) (void)e, ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(IniFileTest, ByteOrderMarks) {
  Spit(file, "\xEF\xBB\xBF[Active]\nLanguage=Deutsch.lan3\n");
  EXPECT_EQ(IniReadValue(file, "Active", "Language").value, "Deutsch.lan3");
  ASSERT_EQ(IniWriteValue(file, "Active", "Unit", "I"), kIniOk);
  EXPECT_EQ(Slurp(file), "\xEF\xBB\xBF[Active]\nLanguage=Deutsch.lan3\nUnit=I\n");

  const std::string text = "[Active]\r\nName=\xC3\xA9t\xC3\xA9\r\n";
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("[Active]\r\nName=")) utf16 += std::string{c, '\0'};
  utf16 += std::string("\xE9\0t\0\xE9\0\r\0\n\0", 10);
  Spit(file, utf16);
  EXPECT_EQ(IniReadValue(file, "Active", "Name").value, "\xC3\xA9t\xC3\xA9");
  ASSERT_EQ(IniWriteValue(file, "Active", "Unit", "C"), kIniOk);
  EXPECT_EQ(IniReadValue(file, "Active", "Unit").value, "C");
  EXPECT_EQ(Slurp(file).substr(0, 4), std::string("\xFF\xFE[\0", 4));
}

TEST_F(IniFileTest, SectionListingAndDelete) {
  Spit(file, "[Papers]\nNumber=2\nCustom1=a^1\nCustom2=b^2\n[Other]\n");
  const auto pairs = IniReadSection(file, "papers");
  ASSERT_EQ(pairs.size(), 3u);
  EXPECT_EQ(pairs[2].first, "Custom2");
  EXPECT_EQ(pairs[2].second, "b^2");
  EXPECT_EQ(IniSectionNames(file), (std::vector<std::string>{"Papers", "Other"}));
  ASSERT_EQ(IniDeleteKey(file, "Papers", "Custom1"), kIniOk);
  EXPECT_FALSE(IniReadValue(file, "Papers", "Custom1").found);
  EXPECT_EQ(IniDeleteKey(file, "Papers", "Nothing"), kIniOk);
}
