#include "platform/file_rewrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "support/file_text.h"
#include "support/temp_folders.h"
#include "support/unprivileged.h"

using namespace platform;
namespace fs = std::filesystem;
using testsupport::Slurp;
using testsupport::Spit;

namespace {

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

int renameError = 0;
int RefuseRename(const char*, const char*) {
  errno = renameError;
  return -1;
}

class FileRewriteTest : public ::testing::Test {
protected:
  void TearDown() override { SetRewriteRenameForTests(nullptr); }
  void RefuseRenames(int error) {
    renameError = error;
    SetRewriteRenameForTests(RefuseRename);
  }
  testsupport::TempFolders folders;
  fs::path folder = folders.common();
  fs::path file = folder / "QuillmerePro.ini";
};

} // namespace

// A refused rename (another user's file in a sticky folder) is taken like a
// refused temporary file: the file is written in place when it may be.
// Other failures are reported and leave the file as it was.
TEST_F(FileRewriteTest, ARefusedRenameWritesInPlace) {
  Spit(file, "old content that is longer than the new one\n");
  ::chmod(file.c_str(), 0640);
  struct stat before {};
  ::stat(file.c_str(), &before);
  const struct {
    int error;
    int result;
    const char* content;
  } cases[] = {
      {EPERM, 0, "new\n"},
      {EACCES, 0, "newer\n"},
      {EXDEV, EXDEV, "newer\n"},
      {EIO, EIO, "newer\n"},
  };
  const char* bytes[] = {"new\n", "newer\n", "never\n", "never\n"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].error);
    RefuseRenames(cases[i].error);
    EXPECT_EQ(RewriteFile(file, bytes[i]), cases[i].result);
    EXPECT_EQ(Slurp(file), cases[i].content);
    EXPECT_EQ(Entries(folder), std::set<std::string>{"QuillmerePro.ini"}); // no temporary file left
  }
  struct stat after {};
  ::stat(file.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);

  // A file that is not there yet cannot be written in place.
  RefuseRenames(EPERM);
  EXPECT_EQ(RewriteFile(folder / "new.ini", "x"), EPERM);
  EXPECT_FALSE(fs::exists(folder / "new.ini"));
  EXPECT_EQ(Entries(folder), std::set<std::string>{"QuillmerePro.ini"});
}

// Temporary files that a write cut off left behind go with the next good
// write of the same file, by rename or in place; nothing else does: not the
// user's own copies, nor other programs' files of a like form.
TEST_F(FileRewriteTest, StaleTemporariesOfTheFileGoWithTheNextWrite) {
  std::set<std::string> kept = {
      ".QuillmerePro.ini.backup",          // the user's own copies
      ".QuillmerePro.ini.before",
      ".QuillmerePro.ini.Ab3dE9",          // another program's file in the making
      ".QuillmerePro.ini.qlmtmp-Ab3dE",    // five characters: not one of ours
      ".QuillmerePro.ini.qlmtmp-Ab3dE9x",  // seven
      ".QuillmerePro.ini.qlmtmp-Ab-dE9",   // not what mkstemp makes
      ".QuillmerePro.ini.qlmtmpAb3dE9",    // not our mark
      ".QuillmerePro.ini.QLMTMP-Ab3dE9",
      "QuillmerePro.ini.qlmtmp-Ab3dE9",    // not hidden
      ".Light.bcfg.qlmtmp-Ab3dE9",         // another file's
      ".QuillmerePro.ini.bak.qlmtmp-Ab3dE9",
      ".QuillmerePro.ini.qlmtmp-folder",   // a folder
      ".QuillmerePro.ini.qlmtmp-linkto",   // a link
      ".QuillmerePro.ini.qlmtmp-nobody",   // another user's
  };
  if (::geteuid() != 0) kept.erase(".QuillmerePro.ini.qlmtmp-nobody"); // only root can give a file away
  const std::set<std::string> stale = {".QuillmerePro.ini.qlmtmp-Ab3dE9", ".QuillmerePro.ini.qlmtmp-000000",
                                       ".QuillmerePro.ini.qlmtmp-zzZZ99"};
  for (const std::string& name : kept) {
    if (name.ends_with("folder")) fs::create_directories(folder / name);
    else if (name.ends_with("linkto")) fs::create_symlink("QuillmerePro.ini", folder / name);
    else Spit(folder / name, "x");
  }
  if (kept.contains(".QuillmerePro.ini.qlmtmp-nobody"))
    ASSERT_EQ(::chown((folder / ".QuillmerePro.ini.qlmtmp-nobody").c_str(), testsupport::kNobody, testsupport::kNobody),
              0);
  const auto makeStale = [&] {
    for (const std::string& name : stale) Spit(folder / name, "half a write");
  };
  std::set<std::string> after = kept;
  after.insert("QuillmerePro.ini");

  makeStale();
  ASSERT_EQ(RewriteFile(file, "[Active]\n"), 0);
  EXPECT_EQ(Entries(folder), after);
  EXPECT_EQ(Slurp(file), "[Active]\n");

  makeStale();
  RefuseRenames(EPERM);
  ASSERT_EQ(RewriteFile(file, "[Stats]\n"), 0);
  EXPECT_EQ(Entries(folder), after);
  EXPECT_EQ(Slurp(file), "[Stats]\n");

  // A write that fails leaves them for the next one.
  RefuseRenames(EIO);
  Spit(folder / ".QuillmerePro.ini.qlmtmp-Ab3dE9", "half a write");
  EXPECT_EQ(RewriteFile(file, "[Other]\n"), EIO);
  EXPECT_TRUE(fs::exists(folder / ".QuillmerePro.ini.qlmtmp-Ab3dE9"));
}

// The temporary file a write makes is one the cleanup knows as its own: a
// write cut off between the two leaves nothing the next write cannot clear.
TEST_F(FileRewriteTest, TheTemporaryFileCarriesTheMark) {
  std::set<std::string> seen;
  const auto look = [&](int fd) {
    for (const std::string& name : Entries(folder)) seen.insert(name);
    return WriteAllBytes(fd, "[Active]\n");
  };
  ASSERT_EQ(RewriteFile(file, look), 0);
  seen.erase("QuillmerePro.ini");
  ASSERT_EQ(seen.size(), 1u);
  const std::string temporary = *seen.begin();
  EXPECT_TRUE(temporary.starts_with(".QuillmerePro.ini.qlmtmp-")) << temporary;
  EXPECT_EQ(temporary.size(), std::string(".QuillmerePro.ini.qlmtmp-").size() + 6) << temporary;
  // Left behind, it goes with the next write.
  Spit(folder / temporary, "half a write");
  ASSERT_EQ(RewriteFile(file, "[Stats]\n"), 0);
  EXPECT_EQ(Entries(folder), std::set<std::string>{"QuillmerePro.ini"});
}
