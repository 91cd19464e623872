#include "shell/settings/settings_storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/temp_folders.h"

namespace {

class SettingsStorageTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
};

} // namespace

TEST_F(SettingsStorageTest, FirstReadCreatesFolderAndFindsNothing) {
  EXPECT_EQ(shell::ReadUserSetting("Active", "Printer"), "");
  EXPECT_TRUE(std::filesystem::is_directory(folders.user()));
  EXPECT_EQ(shell::UserIniFile(), folders.user() / "QuillmerePro.ini");
  EXPECT_EQ(shell::CommonIniFile(), folders.common() / "QuillmerePro.ini");
}

TEST_F(SettingsStorageTest, WriteThenReadBothFiles) {
  shell::WriteUserSetting("Active", "Language", "English.lan3");
  EXPECT_EQ(shell::ReadUserSetting("ACTIVE", "language"), "English.lan3");
  shell::WriteCommonSetting("Active", "T_ORDER", "WF");
  EXPECT_EQ(shell::ReadCommonSetting("active", "t_order"), "WF");
  EXPECT_EQ(shell::ReadUserSetting("Active", "T_ORDER"), "");
}

TEST(SettingsFailureText, ErrorCodes) {
  struct {
    int code;
    const char* tail;
  } cases[] = {
      {2, "Error 2 - File not found"},
      {3, "Error 3 - Path not found"},
      {5, "Error 5 - Access denied (read only?)"},
      {19, "Error 19 - Write protected media"},
      {32, "Error 32"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shell::WriteFailureText("/x/QuillmerePro.ini", c.code),
              std::string("Failed to write to:- \r\n/x/QuillmerePro.ini\r\n") + c.tail);
}

#include "ui/test_script.h"

TEST_F(SettingsStorageTest, ReadOnlyFileShowsOneMessagePerWrite) {
  shell::WriteUserSetting("Active", "Unit", "M");
  ::chmod(shell::UserIniFile().c_str(), 0444);
  ui::script::reset();
  for (const char* key : {"Top Margin", "Left Margin", "Right Margin", "Bottom Margin"})
    shell::WriteUserSetting("Active", key, "1296");
  ::chmod(shell::UserIniFile().c_str(), 0644);
  const auto& shown = ui::script::shownMessages();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].caption, "Quillmere");
  EXPECT_EQ(shown[0].icon, ui::MsgIcon::Error);
  EXPECT_EQ(shown[0].text, "Failed to write to:- \r\n" + shell::UserIniFile().string() +
                               "\r\nError 5 - Access denied (read only?)");
  EXPECT_EQ(shell::ReadUserSetting("Active", "Top Margin"), "");
  EXPECT_EQ(shell::ReadUserSetting("Active", "Unit"), "M");
}
