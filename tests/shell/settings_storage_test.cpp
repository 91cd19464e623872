/*
 * Checks the settings store built on two ini files, one per user and one common, which sit in
 * temporary folders for each test. Reads ignore the case of sections and keys, and every write
 * goes to its own file. When a write fails, one message box is shown per file until a write to
 * that file succeeds again. Meanwhile the refused values are kept in memory for the run, so
 * readers see them, and the next successful write stores them. ForgetKeptSettings drops the kept
 * values, as a new run would, so what is left to read is what the files hold.
 */
#include "shell/settings/settings_storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <span>
#include <vector>

#include "platform/number_forms.h"
#include "support/file_text.h"
#include "support/refused_writes.h"
#include "support/shown_messages.h"
#include "support/temp_folders.h"

namespace {

// Each test gets fresh temporary user and common folders, and the settings functions look for
// their files there.
class SettingsStorageTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
};

} // namespace

// A read with no files answers an empty string.
TEST_F(SettingsStorageTest, FirstReadCreatesFolderAndFindsNothing) {
  EXPECT_EQ(shell::ReadUserSetting("Active", "Printer"), "");
  // Even a read creates the per-user folder.
  EXPECT_TRUE(std::filesystem::is_directory(folders.user()));
  EXPECT_EQ(shell::UserIniFile(), folders.user() / "QuillmerePro.ini");
  EXPECT_EQ(shell::CommonIniFile(), folders.common() / "QuillmerePro.ini");
}

TEST_F(SettingsStorageTest, WriteThenReadBothFiles) {
  shell::WriteUserSetting("Active", "Language", "English.lan3");
  // Section and key are matched without regard to case.
  EXPECT_EQ(shell::ReadUserSetting("ACTIVE", "language"), "English.lan3");
  shell::WriteCommonSetting("Active", "T_ORDER", "WF");
  EXPECT_EQ(shell::ReadCommonSetting("active", "t_order"), "WF");
  // A value in the common file is not seen through the user file.
  EXPECT_EQ(shell::ReadUserSetting("Active", "T_ORDER"), "");
}

// The text starts with a fixed line and the path, joined by CR LF.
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
  // The text expected for code 5 on the user file, for the first and third boxes.
  const std::string failed = "Failed to write to:- \r\n" + user.string() + "\r\nError 5 - Access denied (read only?)";
  testsupport::ShownMessages messages;
  // Step by step: what is done to the files, then the boxes shown so far.
  struct Step {
    const char* what;
    std::function<void()> act;
    // The count of boxes expected after this step, counting from the start.
    std::size_t boxes;
  } steps[] = {
      {"user file read-only", [&] { ::chmod(user.c_str(), 0444); }, 0},
      {"four margins written",
       [] {
         // Four failing writes to the same file show a single box between them.
         for (const char* key : {"Top Margin", "Left Margin", "Right Margin", "Bottom Margin"})
           shell::WriteUserSetting("Active", key, "1296");
       },
       1},
      {"a batch fails silently too", [] { shell::WriteUserSettings(std::vector<platform::IniEdit>{{"Papers", "Number", "1"}}); }, 1},
      {"the other file has its own box",
       [&] {
         ::chmod(common.c_str(), 0444);
         // The common file counts failures separately: its first failure shows a box, and the
         // repeat adds none.
         shell::WriteCommonSetting("Active", "Language", "Deutsch.lan3");
         shell::WriteCommonSetting("Active", "Language", "Deutsch.lan3");
       },
       2},
      {"writable again: a write succeeds",
       [&] {
         ::chmod(user.c_str(), 0644);
         // This success resets the user file's state, and it also writes out the four margins kept
         // since the file was read-only.
         shell::WriteUserSetting("Active", "Unit", "C");
       },
       2},
      {"read-only again: one new box",
       [&] {
         ::chmod(user.c_str(), 0444);
         shell::WriteUserSetting("Active", "Unit", "I");
         // After the reset, the first failure shows a new box and its repeat does not.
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
  // Each box has the product caption and the error icon.
  EXPECT_EQ(shown[0].caption, "Quillmere");
  EXPECT_EQ(shown[0].icon, platform::MessageKind::Error);
  EXPECT_EQ(shown[0].text, failed);
  EXPECT_NE(shown[1].text.find(common.string()), std::string::npos);
  EXPECT_EQ(shown[2].text, failed);
  // Nothing was lost: the files keep their old values, the run the ones it
  // could not store, and the write that succeeded stored those kept before.
  EXPECT_EQ(platform::IniReadValue(user, "Active", "Top Margin").value, "1296");
  EXPECT_EQ(platform::IniReadValue(user, "Active", "Unit").value, "C");
  // The run still sees I, the value whose write failed, over the C in the file.
  EXPECT_EQ(shell::ReadUserSetting("Active", "Unit"), "I");
  EXPECT_EQ(platform::IniReadValue(common, "Active", "Language").value, "English.lan3");
  EXPECT_EQ(shell::ReadCommonSetting("Active", "Language"), "Deutsch.lan3");
}

namespace {

// What every reader sees after the same writes: the values, their found
// flags and limits, and a section read.
std::string ReadEverything() {
  // The keys are read with an upper-case section and a lower-case key, so each lookup also tests
  // that case is ignored.
  std::string seen;
  for (const char* key : {"JPEG Artifact", "Printer", "Unit", "Left Margin", "Top Margin", "T_ORDER"})
    seen += std::string(key) + "=" + shell::ReadUserSetting("ACTIVE", platform::AsciiLower(key)) + "\n";
  // A limit of 259 gives the stored folder, which is 282 characters, cut to 259.
  const platform::IniRead folder = shell::ReadUserValue("Directory", "Last Config", 259);
  seen += "folder " + std::to_string(folder.found) + " " + std::to_string(folder.value.size()) + "\n";
  // The plain reader cuts the same value at 254 characters.
  seen += "cut at 254: " + std::to_string(shell::ReadUserSetting("Directory", "Last Config").size()) + "\n";
  // A key that was never written reports found as 0.
  seen += "missing " + std::to_string(shell::ReadUserValue("Active", "Tray", 59).found) + "\n";
  // A section read lists its keys and values in file order, kept values included.
  for (const auto& [key, value] : shell::ReadUserSection("papers")) seen += key + "=" + value + "\n";
  seen += "common " + shell::ReadCommonSetting("active", "LANGUAGE") + "\n";
  return seen;
}

// Every way of writing a setting, in the order a run might use them.
void WriteEveryWay() {
  // 282 characters, longer than either read limit.
  const std::string longFolder = "/" + std::string(280, 'f') + "/";
  const platform::IniEdit remembered{"Directory", "Last Config", longFolder};
  // A write of a single edit, passed as a span of one, that shows no box when it fails.
  shell::WriteUserSettingsUnreported(std::span(&remembered, 1));
  const std::vector<platform::IniEdit> defaults = {
      {"Active", "JPEG Artifact", " 5"}, {"Active", "Printer", "\"Pro8432WT\""}, {"Active", "T_ORDER", "WL"}};
  shell::WriteUserSettingsUnreported(defaults);
  shell::WriteUserSetting("Active", "Unit", "C");
  shell::WriteUserSetting("active", "UNIT", "I"); // the key kept again keeps its place
  // A reported batch write, which counts toward the user file's one box.
  shell::WriteUserSettings(std::vector<platform::IniEdit>{{"Active", "Top Margin", "3855"},
                                                          {"Active", "Left Margin", "2834"}});
  shell::WriteUserSetting("Papers", "Custom1", "Glossy,100,200");
  shell::WriteUserSetting("Papers", "Custom2", "Matte,300,400");
  // This replaces the WL written by the defaults above.
  shell::WriteUserSetting("Active", "T_ORDER", "WF");
  shell::WriteCommonSetting("Active", "Language", "Deutsch.lan3");
}

// A starting user file whose Unit and Custom1 values are overwritten by WriteEveryWay, while
// Number survives.
constexpr const char* kStartingFile = "[Active]\r\nUnit=M\r\n[Papers]\r\nNumber=2\r\nCustom1=Old,1,2\r\n";

} // namespace

// A value whose write fails stays in force for the run: every reader sees
// what it would see had the write succeeded, while the file keeps its old
// contents; one box per file says so. The next write that succeeds stores
// the kept values with it.
TEST(SettingsKeptForTheRun, EveryReaderSeesWhatAWritableFolderWouldHold) {
  // Ways a write can be refused; None is the writable case that the others are compared with.
  enum class Refusal { None, ReadOnlyFile, FolderTakesNoNewFile, FullDisk };
  // Returns what readers saw while writes were refused, then checks that one later successful
  // write to each file makes the files alone give that same view.
  const auto run = [](Refusal refusal, bool withFiles, std::string& fileAfter, std::size_t& boxes) {
    testsupport::TempFolders folders;
    std::filesystem::create_directories(folders.user());
    if (withFiles) {
      testsupport::Spit(shell::UserIniFile(), kStartingFile);
      testsupport::Spit(shell::CommonIniFile(), "[Active]\nLanguage=English.lan3\n");
    }
    if (refusal == Refusal::ReadOnlyFile) {
      ::chmod(shell::UserIniFile().c_str(), 0444);
      ::chmod(shell::CommonIniFile().c_str(), 0444);
    }
    // With no starting files, this case needs both files to be newly created, and the folder
    // refuses that.
    if (refusal == Refusal::FolderTakesNoNewFile) testsupport::RefuseWritesInto(folders.root().string());
    if (refusal == Refusal::FullDisk) testsupport::RefuseAllWrites();
    testsupport::ShownMessages messages;
    WriteEveryWay();
    // Boxes counted before the readers run, so that only the writes are counted.
    boxes = messages.shown().size();
    // The user file as it was left by the refused writes.
    fileAfter = testsupport::Slurp(shell::UserIniFile());
    const std::string seen = ReadEverything();
    // Writable again: one more write stores everything kept.
    testsupport::AllowWrites();
    ::chmod(shell::UserIniFile().c_str(), 0644);
    ::chmod(shell::CommonIniFile().c_str(), 0644);
    // One successful write to each file stores everything kept for that file.
    shell::WriteUserSetting("Active", "Mirror", "1");
    shell::WriteCommonSetting("Active", "Mirror", "1");
    shell::ForgetKeptSettings(); // a new run sees only the files
    EXPECT_EQ(ReadEverything(), seen) << "the values kept were not all stored";
    return seen;
  };
  std::string fileAfter;
  std::size_t boxes = 0;
  // The writable view with and without starting files, indexed by withFiles.
  const std::string writable[] = {run(Refusal::None, false, fileAfter, boxes),
                                  run(Refusal::None, true, fileAfter, boxes)};
  // This is the count from the second run, with files, which must show no box.
  EXPECT_EQ(boxes, 0u);
  // The trimmed and unquoted values, the folder cut to 259, Number kept from the starting file and
  // Custom1 replaced.
  EXPECT_EQ(writable[1], "JPEG Artifact=5\nPrinter=Pro8432WT\nUnit=I\nLeft Margin=2834\nTop Margin=3855\n"
                         "T_ORDER=WF\nfolder 1 259\ncut at 254: 254\nmissing 0\n"
                         "Number=2\nCustom1=Glossy,100,200\nCustom2=Matte,300,400\ncommon Deutsch.lan3\n");

  const struct {
    const char* what;
    Refusal refusal;
    bool withFiles;
  } cases[] = {
      {"a read-only settings file", Refusal::ReadOnlyFile, true},
      {"a folder that takes no new file", Refusal::FolderTakesNoNewFile, false},
      {"a full disk", Refusal::FullDisk, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A refused run must give readers the view a writable folder would give.
    EXPECT_EQ(run(c.refusal, c.withFiles, fileAfter, boxes), writable[c.withFiles]);
    // The refused writes leave the starting text as it was; with no starting file, the user file
    // is expected to read as empty.
    EXPECT_EQ(fileAfter, c.withFiles ? kStartingFile : ""); // untouched
    // One box for the user file and one for the common file, and none from the unreported writes.
    EXPECT_EQ(boxes, 2u); // one per file, none for the unreported writes
  }
  testsupport::AllowWrites();
}

// What no file would take is not kept either: a writable folder would not
// hold it. And a per-user file counts as there while values of it are kept.
TEST_F(SettingsStorageTest, OnlyValuesAFileWouldTakeAreKept) {
  EXPECT_FALSE(shell::UserSettingsExist());
  testsupport::ShownMessages messages;
  testsupport::RefuseAllWrites();
  // A value holding a line break would add a second key line to the file, so it is refused,
  // returns false and is not kept.
  EXPECT_FALSE(shell::WriteUserSettings(std::vector<platform::IniEdit>{{"Active", "Unit", "C\nUnit=I"}}));
  EXPECT_EQ(shell::ReadUserSetting("Active", "Unit"), "");
  EXPECT_FALSE(shell::UserSettingsExist());
  // A valid value returns true although the disk refuses it, because it is kept for the run.
  EXPECT_TRUE(shell::WriteUserSettings(std::vector<platform::IniEdit>{{"Active", "Unit", "C"}}));
  EXPECT_EQ(shell::ReadUserSetting("Active", "Unit"), "C");
  // Kept values make the per-user settings count as present.
  EXPECT_TRUE(shell::UserSettingsExist());
  EXPECT_FALSE(std::filesystem::exists(shell::UserIniFile()));
  testsupport::AllowWrites();
  // One box in all across both writes.
  EXPECT_EQ(messages.shown().size(), 1u);
}
