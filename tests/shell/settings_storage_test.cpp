#include "shell/settings/settings_storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <vector>

#include "support/shown_messages.h"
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


TEST_F(SettingsStorageTest, ReadOnlyFileShowsOneMessageUntilAWriteSucceeds) {
  shell::WriteUserSetting("Active", "Unit", "M");
  shell::WriteCommonSetting("Active", "Language", "English.lan3");
  const auto user = shell::UserIniFile(), common = shell::CommonIniFile();
  const std::string failed = "Failed to write to:- \r\n" + user.string() + "\r\nError 5 - Access denied (read only?)";
  testsupport::ShownMessages messages;
  // Step by step: what is done to the files, then the boxes shown so far.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::size_t boxes;
  } steps[] = {
      {"user file read-only", [&] { ::chmod(user.c_str(), 0444); }, 0},
      {"four margins written",
       [] {
         for (const char* key : {"Top Margin", "Left Margin", "Right Margin", "Bottom Margin"})
           shell::WriteUserSetting("Active", key, "1296");
       },
       1},
      {"a batch fails silently too", [] { shell::WriteUserSettings(std::vector<platform::IniEdit>{{"Papers", "Number", "1"}}); }, 1},
      {"the other file has its own box",
       [&] {
         ::chmod(common.c_str(), 0444);
         shell::WriteCommonSetting("Active", "Language", "Deutsch.lan3");
         shell::WriteCommonSetting("Active", "Language", "Deutsch.lan3");
       },
       2},
      {"writable again: a write succeeds",
       [&] {
         ::chmod(user.c_str(), 0644);
         shell::WriteUserSetting("Active", "Unit", "C");
       },
       2},
      {"read-only again: one new box",
       [&] {
         ::chmod(user.c_str(), 0444);
         shell::WriteUserSetting("Active", "Unit", "I");
         shell::WriteUserSetting("Active", "Unit", "I");
       },
       3},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(messages.shown().size(), step.boxes) << step.what;
  }
  ::chmod(user.c_str(), 0644);
  ::chmod(common.c_str(), 0644);
  const auto& shown = messages.shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, "Quillmere");
  EXPECT_EQ(shown[0].icon, platform::MessageKind::Error);
  EXPECT_EQ(shown[0].text, failed);
  EXPECT_NE(shown[1].text.find(common.string()), std::string::npos);
  EXPECT_EQ(shown[2].text, failed);
  // Nothing was lost: the old values stay.
  EXPECT_EQ(shell::ReadUserSetting("Active", "Top Margin"), "");
  EXPECT_EQ(shell::ReadUserSetting("Active", "Unit"), "C");
  EXPECT_EQ(shell::ReadCommonSetting("Active", "Language"), "English.lan3");
}
