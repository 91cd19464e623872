// Dialogs built from a control table: each row becomes its control at its
// rectangle, with the caller's words for text numbers, the literal when
// there is no number, and the row's flags.
#include "ui_fixture.h"

#include "ui/control_table.h"
#include "ui/control_values.h"

#include <array>
#include <string>
#include <vector>

using namespace uitest;
using ui::ControlKind;

TEST_F(UiTest, ControlTableBuildsEachRowWithItsTextAndFlags) {
  ui::Dialog d = newDialog({}, {500, 400});
  constexpr std::array<ui::ControlRow, 8> rows = {{
      {ControlKind::Label, 1, 10, {5, 5, 100, 20}},
      {ControlKind::RightLabel, 2, -1, {5, 30, 100, 20}, 0, "fixed"},
      {ControlKind::Edit, 3, -1, {5, 55, 100, 20}, ui::Disabled},
      {ControlKind::Button, 4, 20, {5, 80, 100, 25}},
      {ControlKind::ListBox, 5, -1, {120, 5, 100, 100}, ui::Sorted},
      {ControlKind::Trackbar, 6, 30, {120, 110, 150, 30}},
      {ControlKind::ImageButton, 7, -1, {300, 5, 40, 40}},
      {ControlKind::Frame, 8, 40, {300, 60, 150, 100}},
  }};
  std::vector<int> asked;
  ui::buildControls(d, rows, [&asked](int n) {
    asked.push_back(n);
    return "text " + std::to_string(n);
  });

  for (const ui::ControlRow& row : rows) {
    EXPECT_TRUE(ui::exists(d, row.id)) << row.id;
    EXPECT_EQ(ui::rect(d, row.id), row.r) << row.id;
  }
  // Only text-bearing rows with a number are looked up, in row order.
  EXPECT_EQ(asked, (std::vector<int>{10, 20, 40}));
  EXPECT_EQ(ui::text(d, 1), "text 10");
  EXPECT_EQ(ui::text(d, 2), "fixed");
  EXPECT_EQ(ui::text(d, 3), "");
  EXPECT_EQ(ui::text(d, 4), "text 20");
  EXPECT_EQ(ui::text(d, 8), "text 40");
  EXPECT_FALSE(ui::isEnabled(d, 3));
  EXPECT_TRUE(ui::isEnabled(d, 4));
  ui::addItem(d, 5, "b");
  ui::addItem(d, 5, "a");
  EXPECT_EQ(ui::itemText(d, 5, 0), "a");
  ui::closeDialog(d);
}
