// The library routines as the dialogs call them: the path from the
// settings, the replace question and the messages.
#include <gtest/gtest.h>

#include "pattern/library/shape_library.h"
#include "windows/pattern/library/shape_library_commands.h"
#include "pattern/shape_fixtures.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "support/temp_folders.h"
#include "ui/test_script.h"

using namespace pattern;

namespace {

// Points the "Shape Library" setting at shape.lib in a temporary user folder and loads default
// texts for the messages. ImportedShape is set to an unnamed square and every removal mark is
// cleared, so each test starts from one known shape.
class ShapeLibraryCommandsTest : public ::testing::Test {
protected:
  testsupport::TempFolders folders;
  std::filesystem::path lib = folders.user() / "shape.lib";
  void SetUp() override {
    ui::script::reset();
    shell::CreateLanguageTexts();
    shell::LoadDefaultTexts();
    shell::WriteUserSetting("Active", "Shape Library", lib.string());
    ImportedShape() = patterntest::Square("");
    ShapeRemovalMarks().fill(0);
  }
  const std::vector<ui::script::ShownMessage>& Shown() { return ui::script::shownMessages(); }
};

} // namespace

TEST_F(ShapeLibraryCommandsTest, SavedNamesAreTrimmedWithBlanksAsUnderscores) {
  // Names are kept in 40 characters: the outer blanks are cut, each inner blank becomes an
  // underscore and the rest is padded with spaces. "Big__star" has 9 characters plus 31 spaces,
  // and the 45 n's are cut to 40.
  SaveImportedShape("  Big  star ");
  SaveImportedShape(std::string(45, 'n'));
  const auto names = ListStoredShapeNames(lib).names;
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "Big__star" + std::string(31, ' '));
  EXPECT_EQ(names[1], std::string(40, 'n'));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ShapeLibraryCommandsTest, AMatchingNameAsksBeforeReplacing) {
  SaveImportedShape("Moon");
  ImportedShape().polygons[0].nodeCount = 3;
  ui::script::onNextMessageBox(ui::IdCancel);
  // Names match without regard to case, so "MOON" meets "Moon". Cancel keeps the stored name, and
  // OK below replaces the record, which leaves one entry.
  SaveImportedShape("MOON");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].text, "Matching Name in Library");
  EXPECT_EQ(Shown()[0].caption, "Shape Converter");
  EXPECT_EQ(Shown()[0].buttons, ui::MsgButtons::OkCancel);
  EXPECT_EQ(ListShapeNames(lib).names, std::vector<std::string>{"Moon"});

  ui::script::onNextMessageBox(ui::IdOk);
  SaveImportedShape("MOON");
  const auto stored = ListStoredShapeNames(lib).names;
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(TrimBlanks(stored[0]), "MOON");
}

TEST_F(ShapeLibraryCommandsTest, FileErrorsAndDamageAreReported) {
  shell::WriteUserSetting("Active", "Shape Library", (folders.root() / "gone" / "shape.lib").string());
  StoreShapeInLibrary();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].text, "Error lib is readonly  76");
  EXPECT_EQ(Shown()[0].caption, "shape converter");

  shell::WriteUserSetting("Active", "Shape Library", lib.string());
  // One record's worth of 0xEE bytes makes a damaged library. Both name lists come back empty, and
  // the store attempt adds three damaged-file messages after the earlier one.
  patterntest::WriteBytes(lib, std::vector<std::uint8_t>(kShapeRecordBytes, 0xEE));
  EXPECT_TRUE(ShapeListNames().empty());
  EXPECT_TRUE(LibraryEditNames().empty());
  StoreShapeInLibrary();
  ASSERT_EQ(Shown().size(), 4u);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Shown()[i].text, "Shape file is damaged.\r\nUnable to open");
    EXPECT_EQ(Shown()[i].icon, ui::MsgIcon::Error);
  }
}

TEST_F(ShapeLibraryCommandsTest, AReadOnlyLibraryIsReportedWithTheFileErrorMessages) {
  patterntest::WriteLibrary(lib, {patterntest::Square("Keep"), patterntest::Square("Drop")});
  // With only owner read allowed, both the save and the removal fail and show the error messages.
  std::filesystem::permissions(lib, std::filesystem::perms::owner_read);
  SaveImportedShape("new shape");
  // Marks are indexed from 1 by list position: entry 2, shown as "** Drop", gets mark 2.
  ShapeRemovalMarks()[2] = 2;
  RemoveMarkedShapes({"Keep", "** Drop"});
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[0].text, "Error lib is readonly  70");
  EXPECT_EQ(Shown()[1].text, "Error  70");
  EXPECT_EQ(ShapeRemovalMarks()[2], 2); // kept for another try
  EXPECT_EQ(ShapeListNames(), (std::vector<std::string>{"Keep", "Drop"}));
}

TEST_F(ShapeLibraryCommandsTest, RemovalClearsTheMarksOnlyWhenItWorked) {
  patterntest::WriteLibrary(lib, {patterntest::Square("Keep"), patterntest::Square("Drop")});
  EXPECT_EQ(ShapeListNames(), (std::vector<std::string>{"Keep", "Drop"}));
  ShapeRemovalMarks()[2] = 2;
  RemoveMarkedShapes({"Keep", "** Drop"});
  EXPECT_EQ(ShapeListNames(), std::vector<std::string>{"Keep"});
  // A removal that worked clears its mark. The failing removal below keeps mark 1 for another try.
  EXPECT_EQ(ShapeRemovalMarks()[2], 0);

  shell::WriteUserSetting("Active", "Shape Library", (folders.root() / "gone.lib").string());
  ShapeRemovalMarks()[1] = 2;
  RemoveMarkedShapes({"** Keep"});
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].text, "Error  76");
  EXPECT_EQ(Shown()[0].caption, "Converter");
  EXPECT_EQ(ShapeRemovalMarks()[1], 2);
}
