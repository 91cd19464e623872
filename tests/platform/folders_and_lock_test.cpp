/*
 * Checks three things. The folder lookups return the paths a TempFolders sets up, and the user
 * folder is created on first use. With the program's own variables unset, they fall back to the
 * XDG variables. A named single-instance lock turns away a second holder until the first releases
 * it.
 */
#include <gtest/gtest.h>

#include "platform/program_folders.h"
#include "platform/single_instance.h"
#include "support/temp_folders.h"

TEST(ProgramFolders, FollowTheOverrides) {
  testsupport::TempFolders folders;
  EXPECT_FALSE(std::filesystem::exists(folders.user()));
  EXPECT_EQ(platform::UserDataFolder(), folders.user());
  EXPECT_TRUE(std::filesystem::is_directory(folders.user())); // created on first use
  EXPECT_EQ(platform::CommonDataFolder(), folders.common());
  EXPECT_EQ(platform::ProgramFolder(), folders.program());
}

TEST(ProgramFolders, XdgDefaults) {
  testsupport::TempFolders folders;
  // With the program's variables gone, the user folder is XDG_DATA_HOME plus QuillmerePro, and the
  // common folder is the first entry of XDG_DATA_DIRS plus QuillmerePro.
  unsetenv("QLM_USER_DATA_DIR");
  unsetenv("QLM_COMMON_DATA_DIR");
  setenv("XDG_DATA_HOME", (folders.root() / "xdg").c_str(), 1);
  setenv("XDG_DATA_DIRS", (folders.root().string() + "/all:/usr/share").c_str(), 1);
  EXPECT_EQ(platform::UserDataFolder(), folders.root() / "xdg" / "QuillmerePro");
  EXPECT_EQ(platform::CommonDataFolder(), folders.root() / "all" / "QuillmerePro");
}

TEST(SingleInstance, SecondHolderIsRefusedUntilReleased) {
  testsupport::TempFolders folders;
  platform::SingleInstanceLock first("QuillmerePro");
  ASSERT_TRUE(first.Acquired());
  EXPECT_FALSE(first.HeldElsewhere());
  {
    // Made while first still holds the name, it reports the lock as held elsewhere, not merely as
    // not acquired.
    platform::SingleInstanceLock second("QuillmerePro");
    EXPECT_FALSE(second.Acquired());
    EXPECT_TRUE(second.HeldElsewhere());
  }
  first.Release();
  platform::SingleInstanceLock third("QuillmerePro");
  EXPECT_TRUE(third.Acquired());
}
