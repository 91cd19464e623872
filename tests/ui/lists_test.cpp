// Drop-down lists and list boxes: sorted adding against inserting at a
// position, prefix and exact search, selection.
#include "ui_fixture.h"

#include "ui/control_values.h"

using namespace uitest;

namespace {

// Reads every item text through itemText, indices 0 to itemCount − 1.
std::vector<std::string> itemsOf(ui::Dialog d, int id) {
  std::vector<std::string> out;
  for (int i = 0; i < ui::itemCount(d, id); ++i) out.push_back(ui::itemText(d, id, i));
  return out;
}

enum class ListKind { Combo, ListBox };

// Each test runs once with drop-downs and once with list boxes. In both, kSorted has the Sorted
// style and kPlain has none.
class ListTest : public UiTest, public ::testing::WithParamInterface<ListKind> {
protected:
  void SetUp() override {
    UiTest::SetUp();
    d = newDialog();
    if (GetParam() == ListKind::Combo) {
      ui::addComboBox(d, kSorted, {0, 0, 100, 120}, ui::Sorted);
      ui::addComboBox(d, kPlain, {0, 30, 100, 120});
    } else {
      ui::addListBox(d, kSorted, {0, 0, 100, 100}, ui::Sorted);
      ui::addListBox(d, kPlain, {0, 110, 100, 100});
    }
  }
  // The dialog is closed before the base fixture tears down.
  void TearDown() override {
    ui::closeDialog(d);
    UiTest::TearDown();
  }
  static constexpr int kSorted = 1;
  static constexpr int kPlain = 2;
  ui::Dialog d;
};

} // namespace

TEST_P(ListTest, SortedAddFindsItsPlaceButInsertAtBypassesTheSort) {
  // The sort ignores case: "banana" comes before "Cherry". "Apple" was added before "apple" and
  // stays ahead of it, so a new item goes after those equal to it.
  for (const char* t : {"pear", "Apple", "banana", "apple", "Cherry"}) ui::addItem(d, kSorted, t);
  EXPECT_EQ(itemsOf(d, kSorted),
            (std::vector<std::string>{"Apple", "apple", "banana", "Cherry", "pear"}));

  // insertItem returns the index the item landed at. Both -1 and an index past the end (99)
  // append, giving 7 and then 8.
  EXPECT_EQ(ui::insertItem(d, kSorted, 0, "zebra"), 0);
  EXPECT_EQ(ui::insertItem(d, kSorted, 2, "aardvark"), 2);
  EXPECT_EQ(ui::insertItem(d, kSorted, -1, "mid"), 7);
  EXPECT_EQ(ui::insertItem(d, kSorted, 99, "end"), 8);
  EXPECT_EQ(itemsOf(d, kSorted), (std::vector<std::string>{"zebra", "Apple", "aardvark", "apple", "banana",
                                                           "Cherry", "pear", "mid", "end"}));
  // Adding to a list that inserts have put out of order goes before the
  // first greater text.
  EXPECT_EQ(ui::addItem(d, kSorted, "b"), 0);

  // Without the sort style adding appends.
  for (const char* t : {"pear", "Apple", "banana"}) ui::addItem(d, kPlain, t);
  EXPECT_EQ(itemsOf(d, kPlain), (std::vector<std::string>{"pear", "Apple", "banana"}));
}

TEST_P(ListTest, PrefixSearchIgnoresCaseAndWrapsAfterTheStart) {
  // Inserting at -1 keeps the given order: 0 "Tray 1", 1 "AUTO", 2 "MultiPurpose Tray", 3 "tray
  // 2", 4 "Auto feed".
  for (const char* t : {"Tray 1", "AUTO", "MultiPurpose Tray", "tray 2", "Auto feed"}) ui::insertItem(d, kPlain, -1, t);
  struct Case {
    const char* prefix;
    int after;
    int expected;
  } cases[] = {
      {"auto", -1, 1},      {"AUTO", 1, 4},  {"auto", 4, 1},   // wraps round
      {"tray", -1, 0},      {"TRAY", 0, 3},  {"tray 2", -1, 3},
      {"multi", 2, 2},                                        // only itself, after a full round
      {"", -1, 0},          {"x", -1, -1},   {"Tray 1 and more", -1, -1},
      {"auto", 99, 1},                                        // a start past the end counts from the top
  };
  // The search starts at after + 1, wraps past the end, and ends by checking after itself. For
  // "auto" after 4 it wraps to 0 and finds 1. An empty prefix matches the first item, and a prefix
  // longer than any item matches none.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + " after " + std::to_string(c.after));
    EXPECT_EQ(ui::findItem(d, kPlain, c.prefix, c.after), c.expected);
  }
  // The exact search also ignores case, so "auto" finds "AUTO". "aut" is only a prefix, so it
  // gives -1.
  EXPECT_EQ(ui::findItemExact(d, kPlain, "auto"), 1);
  EXPECT_EQ(ui::findItemExact(d, kPlain, "aut"), -1);
  // A control id that does not exist gives -1.
  EXPECT_EQ(ui::findItem(d, 77, "a"), -1);
}

TEST_P(ListTest, SelectionItemsAndDeletion) {
  EXPECT_EQ(ui::selection(d, kPlain), -1);
  for (const char* t : {"one", "two", "three"}) ui::addItem(d, kPlain, t);
  EXPECT_EQ(ui::selection(d, kPlain), -1); // filling selects nothing
  // A list's text is its selected item's text, "" when nothing is selected.
  EXPECT_EQ(ui::text(d, kPlain), "");
  ui::setSelection(d, kPlain, 1);
  EXPECT_EQ(ui::selection(d, kPlain), 1);
  EXPECT_EQ(ui::text(d, kPlain), "two");
  ui::setSelection(d, kPlain, 7); // out of range clears it
  EXPECT_EQ(ui::selection(d, kPlain), -1);
  ui::setItemData(d, kPlain, 2, 314);
  EXPECT_EQ(ui::itemData(d, kPlain, 2), 314);
  // Deleting item 0 moves the others down one place. Item data travels with its item: 314, set on
  // index 2, is now at index 1.
  ui::deleteItem(d, kPlain, 0);
  EXPECT_EQ(itemsOf(d, kPlain), (std::vector<std::string>{"two", "three"}));
  EXPECT_EQ(ui::itemData(d, kPlain, 1), 314);
  // An index past the end gives "".
  EXPECT_EQ(ui::itemText(d, kPlain, 5), "");
  ui::clearItems(d, kPlain);
  EXPECT_EQ(ui::itemCount(d, kPlain), 0);
}

// The third argument names each instantiation Combo or ListBox in test names.
INSTANTIATE_TEST_SUITE_P(Kinds, ListTest, ::testing::Values(ListKind::Combo, ListKind::ListBox),
                         [](const auto& info) { return info.param == ListKind::Combo ? "Combo" : "ListBox"; });
