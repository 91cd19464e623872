// Notifications: the program's own changes raise none, the user's do;
// check boxes are already toggled, option groups, scroll codes of trackbars
// and spinners, and Enter as the default command.
#include "ui_fixture.h"

#include "ui/control_values.h"

#include <string>

using namespace uitest;

namespace {

// The one control id shared by every case below; the digits-only test also uses kCtl + 1 for a
// second edit.
constexpr int kCtl = 10;

// Keeps only Command and Scroll messages, the kinds a user change raises, so activation, timer and
// other traffic from the run cannot make the emptiness check fail.
std::vector<ui::Message> userMessages(const Recorder& r) {
  std::vector<ui::Message> out;
  for (const auto& m : r.seen)
    if (m.kind == ui::Msg::Command || m.kind == ui::Msg::Scroll) out.push_back(m);
  return out;
}

// One control kind: make builds it, byProgram changes it in code, byUser changes it through
// simulated input and returns whether the input was accepted; expectedNotify is compared only when
// expectedKind is Command.
struct ChangeCase {
  const char* name;
  std::function<void(ui::Dialog)> make;
  std::function<void(ui::Dialog)> byProgram;
  std::function<bool(ui::Dialog)> byUser;
  ui::Msg expectedKind;
  ui::Notify expectedNotify; // for Command
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Three items give indexes 0 to 2, so the program can select 2 and the user 1.
void withItems(ui::Dialog d) {
  for (const char* t : {"a", "b", "c"}) ui::addItem(d, kCtl, t);
}

// Each program change differs from the state the control was built with, and each user change
// differs from the program's, so every case is a real change: index 2 then 1, text "22" then "7",
// position 30 then one line down.
const ChangeCase kChangeCases[] = {
    {"check box", [](ui::Dialog d) { ui::addCheckBox(d, kCtl, "c", {0, 0, 80, 20}); },
     [](ui::Dialog d) { ui::setChecked(d, kCtl, true); }, [](ui::Dialog d) { return ui::user::click(d, kCtl); },
     ui::Msg::Command, ui::Notify::Clicked},
    {"option button", [](ui::Dialog d) { ui::addOptionButton(d, kCtl, "o", {0, 0, 80, 20}, ui::GroupStart); },
     [](ui::Dialog d) { ui::setChecked(d, kCtl, true); }, [](ui::Dialog d) { return ui::user::click(d, kCtl); },
     ui::Msg::Command, ui::Notify::Clicked},
    {"drop-down list",
     [](ui::Dialog d) {
       ui::addComboBox(d, kCtl, {0, 0, 80, 100});
       withItems(d);
     },
     [](ui::Dialog d) { ui::setSelection(d, kCtl, 2); }, [](ui::Dialog d) { return ui::user::selectItem(d, kCtl, 1); },
     ui::Msg::Command, ui::Notify::SelEndOk},
    {"list box",
     [](ui::Dialog d) {
       ui::addListBox(d, kCtl, {0, 0, 80, 100});
       withItems(d);
     },
     [](ui::Dialog d) { ui::setSelection(d, kCtl, 2); }, [](ui::Dialog d) { return ui::user::selectItem(d, kCtl, 1); },
     ui::Msg::Command, ui::Notify::SelChange},
    {"edit", [](ui::Dialog d) { ui::addEdit(d, kCtl, "1", {0, 0, 80, 20}); },
     [](ui::Dialog d) { ui::setText(d, kCtl, "22"); }, [](ui::Dialog d) { return ui::user::typeText(d, kCtl, "7"); },
     ui::Msg::Command, ui::Notify::EditChange},
    {"multi-line edit", [](ui::Dialog d) { ui::addEdit(d, kCtl, "1", {0, 0, 80, 60}, ui::MultiLine); },
     [](ui::Dialog d) { ui::setText(d, kCtl, "22\n33"); },
     [](ui::Dialog d) { return ui::user::typeText(d, kCtl, "7"); }, ui::Msg::Command, ui::Notify::EditChange},
    {"trackbar", [](ui::Dialog d) { ui::addTrackbar(d, kCtl, {0, 0, 150, 24}); },
     [](ui::Dialog d) {
       ui::setRange(d, kCtl, 0, 100);
       ui::setPosition(d, kCtl, 30);
     },
     [](ui::Dialog d) { return ui::user::scroll(d, kCtl, ui::scroll::LineDown); }, ui::Msg::Scroll,
     ui::Notify::Clicked},
};

class ChangeTest : public UiTest, public ::testing::WithParamInterface<ChangeCase> {};

} // namespace

// Checks that no Command or Scroll message has arrived after byProgram, then applies byUser and
// requires a message of the expected kind from kCtl after the run.
TEST_P(ChangeTest, ProgramChangesAreSilentUserChangesNotify) {
  const ChangeCase& c = GetParam();
  ui::Dialog d = newDialog();
  c.make(d);
  Recorder rec;
  runScripted(d, rec.proc(), [&](ui::Dialog dlg) {
    c.byProgram(dlg);
    // EXPECT rather than ASSERT, so the user half still runs and reports even when the program's
    // change notified.
    EXPECT_TRUE(userMessages(rec).empty()) << "the program's change notified";
    // If the input is refused, ASSERT_TRUE leaves the lambda before closeDialog, and the fixture's
    // five-second watchdog then ends the run and adds its own failure.
    ASSERT_TRUE(c.byUser(dlg));
    ui::closeDialog(dlg);
  });
  const auto seen = userMessages(rec);
  bool found = false;
  for (const auto& m : seen)
    found = found || (m.kind == c.expectedKind && m.id == kCtl &&
                      (m.kind != ui::Msg::Command || m.notify == c.expectedNotify));
  EXPECT_TRUE(found) << "no user notification among " << seen.size() << " messages";
}

// Parameter names may hold only letters, digits and underscores, so each other character becomes
// '_': "drop-down list" becomes "drop_down_list".
INSTANTIATE_TEST_SUITE_P(Kinds, ChangeTest, ::testing::ValuesIn(kChangeCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// The handler reads the box's state when the Command arrives. Clicks one and two record true and
// then false, so the toggle happened before the notification. The third click, on a disabled box,
// is refused and records nothing.
TEST_F(UiTest, CheckBoxIsAlreadyToggledWhenTheCommandArrives) {
  ui::Dialog d = newDialog();
  ui::addCheckBox(d, kCtl, "c", {0, 0, 80, 20});
  std::vector<bool> statesAtCommand;
  runScripted(
      d,
      [&](ui::Dialog dlg, const ui::Message& m) {
        if (m.kind == ui::Msg::Command && m.id == kCtl) statesAtCommand.push_back(ui::isChecked(dlg, kCtl));
        return 0;
      },
      [](ui::Dialog dlg) {
        ui::user::click(dlg, kCtl);
        ui::user::click(dlg, kCtl);
        ui::enable(dlg, kCtl, false);
        EXPECT_FALSE(ui::user::click(dlg, kCtl)); // a greyed box takes no click
        ui::closeDialog(dlg);
      });
  EXPECT_EQ(statesAtCommand, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, OptionButtonsKeepToTheirGroups) {
  ui::Dialog d = newDialog();
  // The ids run A1 = 1 to B2 = 5, so the loop in states visits the buttons in the order they were
  // added.
  enum { A1 = 1, A2, A3, B1, B2 };
  ui::addOptionButton(d, A1, "a1", {0, 0, 60, 20}, ui::GroupStart);
  ui::addOptionButton(d, A2, "a2", {0, 20, 60, 20});
  ui::addLabel(d, ui::NoId, "between", {100, 0, 60, 20}); // does not end the group
  ui::addOptionButton(d, A3, "a3", {0, 40, 60, 20});
  ui::addOptionButton(d, B1, "b1", {0, 60, 60, 20}, ui::GroupStart);
  ui::addOptionButton(d, B2, "b2", {0, 80, 60, 20});
  // Gives one character per button, in id order: "10001" means A1 and B2 are checked.
  auto states = [d] {
    std::string s;
    for (int id = A1; id <= B2; ++id) s += ui::isChecked(d, id) ? '1' : '0';
    return s;
  };
  runScripted(d, nullptr, [&](ui::Dialog dlg) {
    ui::setChecked(dlg, A1, true);
    ui::setChecked(dlg, B2, true);
    EXPECT_EQ(states(), "10001");
    ui::user::click(dlg, A3);
    // A3 clears A1 across the label, which shows the label does not split group A, while B2 in the
    // second group is untouched.
    EXPECT_EQ(states(), "00101");
    ui::user::click(dlg, A3); // a checked option stays checked
    EXPECT_EQ(states(), "00101");
    ui::user::click(dlg, B1);
    // B1 clears only B2, its group sibling; A3 stays checked.
    EXPECT_EQ(states(), "00110");
    // The program may set or clear any button, as Windows allows.
    ui::setChecked(dlg, A1, true);
    // A program set does not clear siblings, so A1 and A3 are both checked in group A.
    EXPECT_EQ(states(), "10110");
    ui::setChecked(dlg, A1, false);
    ui::setChecked(dlg, A3, false);
    EXPECT_EQ(states(), "00010");
    ui::closeDialog(dlg);
  });
}

// Four arrow presses are expected to give eight Scroll messages: each press gives its own code
// followed by 8. LineUp arrives as 0 and LineDown as 1.
TEST_F(UiTest, SpinnerArrowDeliversItsCodeThenEndScroll) {
  ui::Dialog d = newDialog();
  ui::addSpinner(d, kCtl, {0, 0, 15, 20});
  Recorder rec;
  runScripted(d, rec.proc(), [](ui::Dialog dlg) {
    for (int code : {ui::scroll::LineUp, ui::scroll::LineUp, ui::scroll::LineDown, ui::scroll::LineUp})
      EXPECT_TRUE(ui::user::scroll(dlg, kCtl, code));
    ui::closeDialog(dlg);
  });
  std::vector<int> codes;
  for (const auto& m : rec.of(ui::Msg::Scroll)) {
    EXPECT_EQ(m.id, kCtl);
    codes.push_back(m.code);
  }
  // Every click counts, however often the same arrow is pressed.
  EXPECT_EQ(codes, (std::vector<int>{0, 8, 0, 8, 1, 8, 0, 8}));
}

// Page size 10 and a starting position of 50. Each step lists the (code, position) pairs its
// handler must see, traced: LineUp 49, LineDown 50, PageUp 40, PageDown 50, Top 0, LineUp held at
// 0, Bottom 100, PageDown held at 100. A drag to 73 gives codes 5, 4 and 8; a drag to 250 is held
// at 100, the range's top.
TEST_F(UiTest, TrackbarCodesPositionsAndRange) {
  ui::Dialog d = newDialog();
  ui::addTrackbar(d, kCtl, {0, 0, 200, 24});
  ui::setPageSize(d, kCtl, 10);
  struct Step {
    std::function<bool(ui::Dialog)> act;
    std::vector<std::pair<int, int>> expected; // (code, position)
  };
  const Step steps[] = {
      {[](ui::Dialog x) { return ui::user::scroll(x, kCtl, ui::scroll::LineUp); }, {{0, 49}, {8, 49}}},
      {[](ui::Dialog x) { return ui::user::scroll(x, kCtl, ui::scroll::LineDown); }, {{1, 50}, {8, 50}}},
      {[](ui::Dialog x) { return ui::user::scroll(x, kCtl, ui::scroll::PageUp); }, {{2, 40}, {8, 40}}},
      {[](ui::Dialog x) { return ui::user::scroll(x, kCtl, ui::scroll::PageDown); }, {{3, 50}, {8, 50}}},
      {[](ui::Dialog x) { return ui::user::scroll(x, kCtl, ui::scroll::Top); }, {{6, 0}, {8, 0}}},
      {[](ui::Dialog x) { return ui::user::scroll(x, kCtl, ui::scroll::LineUp); }, {{0, 0}, {8, 0}}}, // stays at the end
      {[](ui::Dialog x) { return ui::user::scroll(x, kCtl, ui::scroll::Bottom); }, {{7, 100}, {8, 100}}},
      {[](ui::Dialog x) { return ui::user::scroll(x, kCtl, ui::scroll::PageDown); }, {{3, 100}, {8, 100}}},
      {[](ui::Dialog x) { return ui::user::moveTrackbar(x, kCtl, 73); }, {{5, 73}, {4, 73}, {8, 73}}},
      {[](ui::Dialog x) { return ui::user::moveTrackbar(x, kCtl, 250); }, {{5, 100}, {4, 100}, {8, 100}}},
  };
  std::vector<std::pair<int, int>> seen;
  runScripted(
      d,
      [&](ui::Dialog dlg, const ui::Message& m) {
        if (m.kind != ui::Msg::Scroll) return 0;
        // The position read inside the handler must already equal the one the message carries.
        EXPECT_EQ(ui::position(dlg, kCtl), m.pos) << "the position read in the handler is the new one";
        seen.emplace_back(m.code, m.pos);
        return 0;
      },
      [&](ui::Dialog dlg) {
        // A program change, which raises no Scroll message, and seen is cleared before each step
        // anyway.
        ui::setPosition(dlg, kCtl, 50);
        for (size_t i = 0; i < std::size(steps); ++i) {
          SCOPED_TRACE(i);
          // Cleared per step, so each step is compared only with what its own action produced.
          seen.clear();
          ASSERT_TRUE(steps[i].act(dlg));
          EXPECT_EQ(seen, steps[i].expected);
        }
        // A program position of 500 is held at the range's top, 100. Narrowing the range to 10 to
        // 20 then pulls that 100 down to 20.
        ui::setPosition(dlg, kCtl, 500);
        EXPECT_EQ(ui::position(dlg, kCtl), 100);
        ui::setRange(dlg, kCtl, 10, 20);
        EXPECT_EQ(ui::position(dlg, kCtl), 20);
        ui::closeDialog(dlg);
      });
}

// Enter in Edit2 gives a DefaultCommand naming Edit2, and Shift+Enter gives a second one with
// shift set. Enter on the push button gives one Clicked Command instead, and Enter in the
// multi-line edit gives no DefaultCommand, so exactly two are expected.
TEST_F(UiTest, EnterIsTheDefaultCommandWithTheFocusedControl) {
  ui::Dialog d = newDialog();
  enum { Edit1 = 1, Edit2, Button, Notes };
  ui::addEdit(d, Edit1, "1", {0, 0, 60, 20}, ui::DigitsOnly);
  ui::addEdit(d, Edit2, "2", {0, 30, 60, 20});
  ui::addButton(d, Button, "Go", {0, 60, 60, 24});
  ui::addEdit(d, Notes, "", {0, 90, 100, 60}, ui::MultiLine);
  Recorder rec;
  runScripted(d, rec.proc(), [&](ui::Dialog dlg) {
    ui::setFocus(dlg, Edit2);
    EXPECT_EQ(ui::focusedControl(dlg), Edit2);
    ui::user::pressEnter(dlg);
    // The second argument presses Shift with Enter, as enters[1].shift checks.
    ui::user::pressEnter(dlg, true);
    ui::setFocus(dlg, Button); // Enter on a push button presses it
    ui::user::pressEnter(dlg);
    ui::setFocus(dlg, Notes);  // and in a multi-line edit breaks the line
    ui::user::pressEnter(dlg);
    ui::closeDialog(dlg);
  });
  const auto enters = rec.of(ui::Msg::DefaultCommand);
  ASSERT_EQ(enters.size(), 2u);
  EXPECT_EQ(enters[0].id, Edit2);
  EXPECT_FALSE(enters[0].shift);
  EXPECT_EQ(enters[1].id, Edit2);
  EXPECT_TRUE(enters[1].shift);
  int buttonClicks = 0;
  // Counts the Clicked Commands from the button; a bool adds as 0 or 1.
  for (const auto& m : rec.of(ui::Msg::Command)) buttonClicks += m.id == Button && m.notify == ui::Notify::Clicked;
  EXPECT_EQ(buttonClicks, 1);
}

// Typing "1a2.3" into a digits-only edit keeps just the digits, "123". A program setText bypasses
// the filter, and a read-only edit refuses typing, keeping "ro".
TEST_F(UiTest, DigitsOnlyEditRefusesOtherKeysButNotTheProgram) {
  ui::Dialog d = newDialog();
  ui::addEdit(d, kCtl, "5", {0, 0, 60, 20}, ui::DigitsOnly);
  ui::addEdit(d, kCtl + 1, "ro", {0, 30, 60, 20}, ui::ReadOnly);
  runScripted(d, nullptr, [](ui::Dialog dlg) {
    ui::user::typeText(dlg, kCtl, "1a2.3");
    EXPECT_EQ(ui::text(dlg, kCtl), "123");
    ui::setText(dlg, kCtl, "12a");
    EXPECT_EQ(ui::text(dlg, kCtl), "12a");
    EXPECT_FALSE(ui::user::typeText(dlg, kCtl + 1, "x"));
    EXPECT_EQ(ui::text(dlg, kCtl + 1), "ro");
    ui::closeDialog(dlg);
  });
}

// The focus a window had when it lost activation comes back with it.
TEST_F(UiTest, FocusRestoredWhenTheWindowIsActivatedAgain) {
  // Clicking button 3 opens a modal child from inside the handler. The child's script focuses edit
  // 7 and closes it. Once the child has closed, the owner's focus must be back on edit 2, and the
  // owner must have seen Activate, Deactivate, Activate.
  ui::Dialog d = newDialog();
  ui::addEdit(d, 1, "a", {0, 0, 60, 20});
  ui::addEdit(d, 2, "b", {0, 30, 60, 20});
  ui::addButton(d, 3, "Open", {0, 60, 60, 24});
  int focusInChild = 0;
  int focusAfter = 0;
  std::vector<ui::Msg> activation;
  runScripted(
      d,
      [&](ui::Dialog dlg, const ui::Message& m) {
        if (m.kind == ui::Msg::Activate || m.kind == ui::Msg::Deactivate) activation.push_back(m.kind);
        if (m.kind == ui::Msg::Command && m.id == 3) {
          ui::Dialog child = ui::createDialog(dlg, "child", {0, 0, 100, 60}, ui::CentreOnOwner);
          ui::addEdit(child, 7, "", {0, 0, 60, 20});
          // Queued before runModal, so it runs once the child is up; closeDialog(c) is what ends
          // the child's run.
          ui::script::onNextModal([&](ui::Dialog c) {
            ui::setFocus(c, 7);
            focusInChild = ui::focusedControl(c);
            ui::closeDialog(c);
          });
          ui::runModal(child, {});
          // Lets the owner's reactivation be handled before its focus is read.
          ui::processEvents();
          focusAfter = ui::focusedControl(dlg);
        }
        return 0;
      },
      [](ui::Dialog dlg) {
        ui::setFocus(dlg, 2);
        ui::processEvents();
        ui::user::click(dlg, 3);
        ui::closeDialog(dlg);
      });
  EXPECT_EQ(focusInChild, 7);
  EXPECT_EQ(focusAfter, 2);
  // The owner lost the activation to its child and got it back.
  ASSERT_GE(activation.size(), 3u);
  EXPECT_EQ(activation[0], ui::Msg::Activate);
  EXPECT_EQ(activation[1], ui::Msg::Deactivate);
  EXPECT_EQ(activation[2], ui::Msg::Activate);
}
