// The recent-file items of the File menu: each opens the file it shows, also
// when the recent-files file cannot be written, and a FIFO named like that
// file never holds the start of the window.
#include "image_open_commands_fixture.h"

#include "platform/text_encoding.h"
#include "support/file_text.h"
#include "support/guarded_fifo.h"
#include "ui/menu.h"
#include "windows/shell/window/main_menu.h"

#include <chrono>

using namespace shell;
using imagetest::OpenCommandsTest;

namespace {

std::vector<std::string> MenuEntries(ui::Dialog d) {
  std::vector<std::string> shown;
  for (int n = 0; n < 5; ++n)
    shown.push_back(ui::hasMenuItem(d, CmdRecentFile1 + n) ? ui::menuItemText(d, CmdRecentFile1 + n) : "");
  return shown;
}

} // namespace

// The file keeps the list it had before a picture was opened (as a read-only
// or immutable file, or a full disk, leaves it): the menu shows the list with
// that picture in front, and every item opens the file it shows, which then
// moves to the front of that same list.
TEST_F(OpenCommandsTest, EachRecentItemOpensTheFileItShowsWhenTheListCannotBeWritten) {
  std::vector<std::filesystem::path> older;
  for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"}) older.push_back(Copy("rgb3x2.png", name));
  const auto opened = Copy("rgb3x2.bmp", "opened.bmp");
  const auto text = [](const std::filesystem::path& p) { return RecentEntryText(p.string()); };
  const struct {
    int item; // 1 to 5
    std::filesystem::path loads;
    std::vector<std::filesystem::path> after; // the menu afterwards
  } cases[] = {
      {1, opened, {opened, older[0], older[1], older[2], older[3]}},
      {2, older[0], {older[0], opened, older[1], older[2], older[3]}},
      {3, older[1], {older[1], opened, older[0], older[2], older[3]}},
      {4, older[2], {older[2], opened, older[0], older[1], older[3]}},
      {5, older[3], {older[3], opened, older[0], older[1], older[2]}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    WriteRecentFiles({older[0].string(), older[1].string(), older[2].string(), older[3].string(), older[4].string(),
                      folders.root().string() + "/"});
    const std::string unwritten = testsupport::Slurp(RecentFilesFile());
    image::ImageState() = {};
    RunMainWindow([&](ui::Dialog d) {
      Open(d, opened);
      testsupport::Spit(RecentFilesFile(), unwritten);
      ASSERT_EQ(MenuEntries(d), (std::vector<std::string>{text(opened), text(older[0]), text(older[1]),
                                                          text(older[2]), text(older[3])}));
      Menu(d, CmdRecentFile1 + c.item - 1);
      testsupport::Spit(RecentFilesFile(), unwritten);
      EXPECT_EQ(image::ImageState().imagePath, c.loads.string());
      EXPECT_EQ(ui::caption(d), "Quillmere Pro - " + c.loads.filename().string());
      std::vector<std::string> after;
      for (const auto& p : c.after) after.push_back(text(p));
      EXPECT_EQ(MenuEntries(d), after);
      EXPECT_EQ(ReadMostRecentFile(), c.loads.string());
      // The open dialog starts in the folder of the item opened last.
      ui::script::onNextFileDialog("");
      Menu(d, CmdOpenFile);
      EXPECT_EQ(ui::script::shownFileDialogs().back().options.folder, c.loads.parent_path().string());
    });
  }
}

// Start-up reads the recent-files file: a FIFO named like it is no file and
// gives an empty list at once.
TEST_F(OpenCommandsTest, AFifoNamedLikeTheRecentFilesFileNeverHoldsStartUp) {
  std::filesystem::create_directories(RecentFilesFile().parent_path());
  const testsupport::GuardedFifo fifo(RecentFilesFile());
  ASSERT_TRUE(fifo.made());
  const auto started = std::chrono::steady_clock::now();
  RunMainWindow([&](ui::Dialog d) {
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_FALSE(ui::hasMenuItem(d, CmdRecentFile1));
    EXPECT_EQ(ReadMostRecentFile(), "");
  });
}

// A NUL ends a record's text, as it ends a C string: a file of NULs (one
// zeroed by a crash or a disk check) shows no items, and a name followed by
// NULs shows as that name and opens it.
TEST_F(OpenCommandsTest, ARecentRecordEndsAtItsFirstNul) {
  using namespace std::string_literals;
  const std::string name = Copy("rgb3x2.png", "a.png").string();
  const std::u16string u = platform::Utf8ToUtf16(name);
  const struct {
    const char* what;
    std::u16string record; // the digit and the text; NULs fill the rest
    std::string entry;
  } cases[] = {
      {"all NULs", u"", ""},
      {"a name followed by NULs", u"1" + u, name},
      {"a name, blanks, then NULs", u"1" + u + u"    ", name},
      {"blanks, then NULs", u"1     ", ""},
      {"a NUL before a name", u"1\0"s + u, ""},
      {"a NUL for the digit", u"\0"s + u + u"  ", name},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string units;
    for (int n = 1; n <= 6; ++n) {
      std::u16string record = c.record;
      record.resize(501, u'\0');
      units += record;
    }
    std::filesystem::create_directories(RecentFilesFile().parent_path());
    testsupport::Spit(RecentFilesFile(), platform::Utf8ToUtf16Le(platform::Utf16ToUtf8(units)));
    image::ImageState() = {};
    RunMainWindow([&](ui::Dialog d) {
      const std::string shown = c.entry.empty() ? "" : RecentEntryText(c.entry);
      EXPECT_EQ(MenuEntries(d), std::vector<std::string>(5, shown));
      EXPECT_EQ(ReadRecentFileEntry("3"), c.entry);
      if (c.entry.empty()) return;
      Menu(d, CmdRecentFile3);
      EXPECT_EQ(image::ImageState().imagePath, name);
    });
  }
}
