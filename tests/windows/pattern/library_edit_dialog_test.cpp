// Library Edit: marks toggle with each selection; OK removes the marked
// shapes from the library file, Cancel removes nothing.
#include "windows/pattern/library/library_edit_dialog.h"

#include "pattern_dialogs_fixture.h"
#include "ui/control_values.h"
#include "ui/controls.h"

#include <filesystem>

using namespace pattern;

namespace patterntest {
namespace {

// Builds the text a list row shows for an unmarked name: the name followed by spaces up to 40
// characters, so "drop" gains 36 spaces.
std::string Padded(const std::string& name) { return name + std::string(40 - name.size(), ' '); }

// Takes the fixture's temporary library file and settings as they are; each test adds only its own
// steps.
class LibraryEditDialog : public PatternDialogTest {};

TEST(LibraryEditMarks, EachSelectionTogglesTheMark) {
  // Marking puts "** " in front and reports mark 2; passing the marked text back removes exactly
  // that prefix and reports mark 0, so two selections restore the row.
  const RemovalToggle on = ToggleRemovalMark("Star");
  EXPECT_EQ(on.text, "** Star");
  EXPECT_EQ(on.mark, 2);
  const RemovalToggle off = ToggleRemovalMark(on.text);
  EXPECT_EQ(off.text, "Star");
  EXPECT_EQ(off.mark, 0);
  // Empty text is left as it is and reported as unchanged.
  EXPECT_FALSE(ToggleRemovalMark("").changed);
  EXPECT_EQ(ToggleRemovalMark("**Star").text, "** **Star"); // only "** " is a mark
}

TEST_F(LibraryEditDialog, ShowsTheStoredNamesSortedInItsLayout) {
  // The names are stored out of order and in mixed case; the expected rows drop, Heart, star show
  // that the list sorts without regard to case, since plain byte order would put "Heart" first.
  StoreShapes({"star", "Heart", "drop"});
  std::vector<std::string> items;
  OnNextDialog([&](ui::Dialog d) {
    // The caption and button texts are looked up by text number, so the checks follow the loaded
    // texts rather than fixed words.
    EXPECT_EQ(ui::caption(d), shell::Text(250));
    EXPECT_EQ(ui::clientSize(d), (ui::Size{302, 185}));
    EXPECT_EQ(ui::rect(d, LibraryEditOkButton), (ui::Rect{197, 152, 96, 24}));
    EXPECT_EQ(ui::rect(d, LibraryEditList), (ui::Rect{160, 8, 136, 128}));
    EXPECT_EQ(ui::rect(d, LibraryEditInstructions), (ui::Rect{14, 13, 140, 124}));
    EXPECT_EQ(ui::rect(d, LibraryEditCancelButton), (ui::Rect{103, 152, 89, 24}));
    EXPECT_EQ(ui::text(d, LibraryEditOkButton), shell::Text(6));
    EXPECT_EQ(ui::text(d, LibraryEditCancelButton), shell::Text(5));
    EXPECT_EQ(ui::text(d, LibraryEditInstructions), shell::Text(252));
    // The padded names are wider than the list; they are cut, not scrolled.
    EXPECT_FALSE(ui::script::look(d, LibraryEditList).horizontalBar);
    // Items are read inside the callback because the list is gone once the modal run ends.
    for (int i = 0; i < ui::itemCount(d, LibraryEditList); ++i) items.push_back(ui::itemText(d, LibraryEditList, i));
    ui::user::click(d, LibraryEditCancelButton);
  });
  ShowLibraryEditDialog({});
  EXPECT_EQ(items, (std::vector<std::string>{Padded("drop"), Padded("Heart"), Padded("star")}));
}

TEST_F(LibraryEditDialog, SelectingMarksAndSelectingAgainUnmarks) {
  StoreShapes({"alpha", "beta"});
  OnNextDialog([&](ui::Dialog d) {
    ASSERT_TRUE(ui::user::selectItem(d, LibraryEditList, 0));
    EXPECT_EQ(ui::itemText(d, LibraryEditList, 0), "** " + Padded("alpha"));
    // ShapeRemovalMarks is indexed from 1: list row 0 keeps its mark at index 1, and row 1 keeps
    // its mark at index 2.
    EXPECT_EQ(ShapeRemovalMarks()[1], 2);
    // Only a change of selection toggles a mark, so choosing the row that is already selected
    // leaves its mark as it is.
    ui::user::selectItem(d, LibraryEditList, 0); // already selected: nothing
    EXPECT_EQ(ShapeRemovalMarks()[1], 2);
    ui::user::selectItem(d, LibraryEditList, 1);
    // Moving to beta marks it; coming back to alpha is again a new selection, so alpha is
    // unmarked.
    ui::user::selectItem(d, LibraryEditList, 0);
    EXPECT_EQ(ui::itemText(d, LibraryEditList, 0), Padded("alpha"));
    EXPECT_EQ(ui::itemText(d, LibraryEditList, 1), "** " + Padded("beta"));
    EXPECT_EQ(ShapeRemovalMarks()[1], 0);
    EXPECT_EQ(ShapeRemovalMarks()[2], 2);
    EXPECT_EQ(ui::selection(d, LibraryEditList), 0);
    ui::user::click(d, LibraryEditCancelButton);
  });
  ShowLibraryEditDialog({});
}

TEST_F(LibraryEditDialog, CancelForgetsTheMarksAndKeepsTheLibrary) {
  StoreShapes({"alpha", "beta", "gamma"});
  // The byte size is taken before the dialog runs so that Cancel can be shown to leave the file as
  // it was.
  const auto before = std::filesystem::file_size(library);
  OnNextDialog([&](ui::Dialog d) {
    ui::user::selectItem(d, LibraryEditList, 0);
    ui::user::selectItem(d, LibraryEditList, 2);
    ui::user::click(d, LibraryEditCancelButton);
  });
  ShowLibraryEditDialog({});
  EXPECT_EQ(std::filesystem::file_size(library), before);
  EXPECT_EQ(LibraryNames().size(), 3u);
  // Cancel resets every entry of the mark table, not only the rows that were marked.
  for (int mark : ShapeRemovalMarks()) EXPECT_EQ(mark, 0);
}

TEST_F(LibraryEditDialog, OkRemovesTheMarkedShapesOnly) {
  StoreShapes({"alpha", "beta", "gamma"});
  OnNextDialog([&](ui::Dialog d) {
    ui::user::selectItem(d, LibraryEditList, 0);
    ui::user::selectItem(d, LibraryEditList, 2);
    ui::user::click(d, LibraryEditOkButton);
  });
  ShowLibraryEditDialog({});
  // Rows 0 and 2 in sorted order are alpha and gamma; the library reports names with a capital
  // first letter, so the stored "beta" reads back as "Beta".
  EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Beta"}));
  // With two of the three records removed, the file shrinks to one record's size.
  EXPECT_EQ(std::filesystem::file_size(library), kShapeRecordBytes);
  for (int mark : ShapeRemovalMarks()) EXPECT_EQ(mark, 0);
  // A removal that succeeds shows no message box.
  EXPECT_TRUE(ui::script::shownMessages().empty());
}

TEST_F(LibraryEditDialog, RemovingEveryShapeLeavesAnEmptyLibrary) {
  StoreShapes({"alpha", "beta"});
  OnNextDialog([&](ui::Dialog d) {
    ui::user::selectItem(d, LibraryEditList, 0);
    ui::user::selectItem(d, LibraryEditList, 1);
    ui::user::click(d, LibraryEditOkButton);
  });
  ShowLibraryEditDialog({});
  EXPECT_TRUE(LibraryNames().empty());
  // Removing every record leaves the file in place at 10 bytes rather than deleting it.
  EXPECT_EQ(std::filesystem::file_size(library), 10u);
}

TEST_F(LibraryEditDialog, AMissingLibraryGivesAnEmptyList) {
  // Starts at -1 so that a callback that never ran cannot pass as an empty list.
  int count = -1;
  OnNextDialog([&](ui::Dialog d) {
    count = ui::itemCount(d, LibraryEditList);
    ui::user::click(d, LibraryEditOkButton);
  });
  ShowLibraryEditDialog({});
  EXPECT_EQ(count, 0);
  // OK with an empty list does not create a library file.
  EXPECT_FALSE(std::filesystem::exists(library));
}

} // namespace
} // namespace patterntest
