#include "shell/settings/recent_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/regular_file.h"
#include "platform/text_encoding.h"
#include "support/temp_folders.h"

namespace {

class RecentFilesTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;

  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (int n = 1; n <= 5; ++n) out.push_back(shell::ReadRecentFileEntry(std::to_string(n)));
    return out;
  }
  void Open(std::initializer_list<const char*> paths) {
    for (const char* p : paths) shell::UpdateRecentFiles(p);
  }
};

} // namespace

TEST_F(RecentFilesTest, FirstUpdateCreatesSixRecords) {
  EXPECT_EQ(shell::ReadMostRecentFile(), "");
  shell::UpdateRecentFiles("/pics/cat.png");
  std::ifstream in(shell::RecentFilesFile(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 6012u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("1\0/\0", 4));
  EXPECT_EQ(bytes.substr(1002, 4), std::string("2\0 \0", 4));
  EXPECT_EQ(shell::ReadMostRecentFile(), "/pics/cat.png");
  EXPECT_EQ(shell::ReadRecentFileEntry("0"), "/pics/");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/pics/cat.png", "", "", "", ""}));
}

TEST_F(RecentFilesTest, ReorderingRules) {
  Open({"/e", "/d", "/c", "/b", "/a"});
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/a", "/b", "/c", "/d", "/e"}));
  shell::UpdateRecentFiles("/c"); // entry 3 again moves to the front
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/c", "/a", "/b", "/d", "/e"}));
  shell::UpdateRecentFiles("/new"); // the old entry 5 drops off
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/new", "/c", "/a", "/b", "/d"}));
  shell::UpdateRecentFiles("2"); // removal
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/new", "/a", "/b", "/d", ""}));
  shell::UpdateRecentFiles("7"); // out of range: nothing changes
  shell::UpdateRecentFiles("");  // nothing changes
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/new", "/a", "/b", "/d", ""}));
  shell::UpdateRecentFiles("/ne"); // a prefix of an entry is another file
  EXPECT_EQ(Entries(), (std::vector<std::string>{"/ne", "/new", "/a", "/b", "/d"}));
}

TEST_F(RecentFilesTest, LongAndNonAsciiPaths) {
  const std::string longPath = "/" + std::string(299, 'x');
  shell::UpdateRecentFiles(longPath);
  EXPECT_EQ(shell::ReadMostRecentFile(), longPath.substr(0, 256));
  shell::UpdateRecentFiles("/bilder/\xC3\xA4pfel.png");
  EXPECT_EQ(shell::ReadMostRecentFile(), "/bilder/\xC3\xA4pfel.png");
  EXPECT_EQ(shell::ReadRecentFiles()[5], "/bilder/");
}

// Stored entries lose their surrounding blanks, so a path given with them is
// the same file as the entry without: opened twice, it is listed once.
TEST_F(RecentFilesTest, BlanksAroundAPathDoNotMakeASecondEntry) {
  const std::vector<std::string> pictures = {"/p/photo.png", "/p/other.png", "", "", ""};
  const std::vector<std::vector<const char*>> openings = {
      {"/p/photo.png ", "/p/other.png", "/p/photo.png "},
      {"/p/photo.png", "/p/other.png", "/p/photo.png  "},
      {" /p/photo.png", "/p/other.png", "/p/photo.png"},
      {"/p/photo.png ", "/p/other.png", "/p/photo.png ", "   "}, // blanks alone change nothing
  };
  for (const auto& paths : openings) {
    std::filesystem::remove(shell::RecentFilesFile());
    shell::ReadRecentFiles(); // as a new start of the program reads it
    for (const char* p : paths) shell::UpdateRecentFiles(p);
    EXPECT_EQ(Entries(), pictures) << paths[0];
    EXPECT_EQ(shell::ReadRecentFiles()[5], "/p/");
  }
}

namespace {

std::uint64_t furthestByteAsked = 0;

long long ReadNotingHowFar(int fd, void* into, std::size_t count, std::uint64_t at) {
  furthestByteAsked = std::max<std::uint64_t>(furthestByteAsked, at + count);
  return pread(fd, into, count, static_cast<off_t>(at));
}

} // namespace

// A file named like the list but of any size (here 2 GB, sparse) gives its
// six records and is read no further, so it never holds start-up.
TEST_F(RecentFilesTest, AHugeFileIsReadOnlyAsFarAsItsRecords) {
  shell::UpdateRecentFiles("/p/first.png");
  std::filesystem::resize_file(shell::RecentFilesFile(), std::uint64_t{2} << 30);
  furthestByteAsked = 0;
  platform::SetRegularFileReadForTests(ReadNotingHowFar);
  const shell::RecentFiles list = shell::ReadRecentFiles();
  platform::SetRegularFileReadForTests(nullptr);
  EXPECT_EQ(list[0], "/p/first.png");
  EXPECT_EQ(list[5], "/p/");
  EXPECT_LE(furthestByteAsked, 6012u);
}
