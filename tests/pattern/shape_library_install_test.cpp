// The first-start copy of the master library and its statuses.
#include <gtest/gtest.h>

#include "pattern/library/shape_library_install.h"
#include "shape_fixtures.h"
#include "shell/settings/settings_storage.h"
#include "support/temp_folders.h"

namespace {

class InstallShapeLibraryTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
  std::filesystem::path master = folders.common() / "shape.lib";
};

} // namespace

TEST_F(InstallShapeLibraryTest, FirstStartCopiesTheMasterAndRecordsThePath) {
  patterntest::WriteLibrary(master, {patterntest::Square("Master")});
  EXPECT_EQ(pattern::InstallShapeLibrary(), 0);
  const auto copy = folders.user() / "shape.lib";
  EXPECT_EQ(shell::ReadUserSetting("Active", "Shape Library"), copy.string());
  EXPECT_EQ(patterntest::ReadBytes(copy), patterntest::ReadBytes(master));

  // Never again, even when the copy has gone or the master changed.
  std::filesystem::remove(copy);
  EXPECT_EQ(pattern::InstallShapeLibrary(), 0);
  EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(InstallShapeLibraryTest, AnExistingWorkingCopyIsOverwrittenOnTheFirstStart) {
  patterntest::WriteLibrary(master, {patterntest::Square("Master")});
  std::filesystem::create_directories(folders.user());
  patterntest::WriteBytes(folders.user() / "shape.lib", {1, 2, 3});
  EXPECT_EQ(pattern::InstallShapeLibrary(), 0);
  EXPECT_EQ(patterntest::ReadBytes(folders.user() / "shape.lib"), patterntest::ReadBytes(master));
}

TEST_F(InstallShapeLibraryTest, StatusesForMissingMasterAndUnusableFolders) {
  EXPECT_EQ(pattern::InstallShapeLibrary(), 3);
  EXPECT_EQ(shell::ReadUserSetting("Active", "Shape Library"), "");

  // The all-users "folder" is a file.
  const auto notAFolder = folders.root() / "plain file";
  patterntest::WriteBytes(notAFolder, {0});
  setenv("QLM_COMMON_DATA_DIR", notAFolder.c_str(), 1);
  EXPECT_EQ(pattern::InstallShapeLibrary(), 1);

  // The per-user folder cannot be made: its parent is a file. (The settings
  // then cannot be read either, so the key reads as empty.)
  setenv("QLM_COMMON_DATA_DIR", folders.common().c_str(), 1);
  patterntest::WriteLibrary(master, {patterntest::Square("Master")});
  setenv("QLM_USER_DATA_DIR", (notAFolder / "user").c_str(), 1);
  EXPECT_EQ(pattern::InstallShapeLibrary(), 2);
  setenv("QLM_USER_DATA_DIR", folders.user().c_str(), 1);
}
