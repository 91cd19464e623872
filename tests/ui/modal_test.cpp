// Modal runs: nesting, ending from the dialog's own callback, timers of an
// owner while a child runs, the close box, and calls on dialogs that are gone.
#include "ui_fixture.h"

#include "ui/control_values.h"
#include "ui/menu.h"

using namespace uitest;

namespace {

// Button ids shared by all the dialogs in this file.
constexpr int kOpenChild = 1;
constexpr int kCloseChild = 2;
constexpr int kCloseOuter = 3;

} // namespace

TEST_F(UiTest, NestedModalClosedFromItsOwnCallbackLeavesTheOuterRunning) {
  ui::Dialog outer = newDialog();
  ui::addButton(outer, kOpenChild, "Open", {10, 10, 80, 24});
  ui::addButton(outer, kCloseOuter, "Close", {10, 40, 80, 24});
  ui::Dialog inner;
  int innerResult = 0;
  int innerDestroys = 0;

  // Done ends the child with 7. Every message, Destroy included, returns 1.
  auto innerProc = [&](ui::Dialog d, const ui::Message& m) {
    if (m.kind == ui::Msg::Command && m.id == kCloseChild) ui::closeDialog(d, 7);
    if (m.kind == ui::Msg::Destroy) {
      ++innerDestroys;
      EXPECT_EQ(ui::text(d, kCloseChild), "Done"); // still answers during Destroy
    }
    return 1;
  };
  auto outerProc = [&](ui::Dialog d, const ui::Message& m) {
    if (m.kind != ui::Msg::Command) return 0;
    if (m.id == kOpenChild) {
      // The child is owned by the outer dialog and centred on it. runModal blocks inside the
      // outer's command handler until the child ends.
      inner = ui::createDialog(d, "Inner", {0, 0, 200, 100}, ui::CentreOnOwner);
      ui::addButton(inner, kCloseChild, "Done", {10, 10, 80, 24});
      innerResult = ui::runModal(inner, innerProc);
    }
    if (m.id == kCloseOuter) ui::closeDialog(d, 5);
    return 1;
  };

  const int result = runScripted(outer, outerProc, [&](ui::Dialog d) {
    // Queues a script to run when the next modal run starts, which here is the child's. It clicks
    // Done.
    ui::script::onNextModal([](ui::Dialog child) { EXPECT_TRUE(ui::user::click(child, kCloseChild)); });
    EXPECT_TRUE(ui::user::click(d, kOpenChild)); // returns once the child has ended
    EXPECT_EQ(innerResult, 7);
    EXPECT_FALSE(ui::isAlive(inner));
    EXPECT_TRUE(ui::isAlive(d));
    EXPECT_TRUE(ui::user::click(d, kCloseOuter));
  });
  // runScripted gives back the outer dialog's closing value, 5.
  EXPECT_EQ(result, 5);
  EXPECT_EQ(innerDestroys, 1);
  EXPECT_FALSE(ui::isAlive(outer));
}

// The owner's timer keeps firing while a child it opened runs modally.
TEST_F(UiTest, OwnerTimerFiresWhileChildModalRuns) {
  ui::Dialog outer = newDialog();
  ui::addButton(outer, kOpenChild, "Open", {10, 10, 80, 24});
  int ownerTicks = 0;
  int ticksWhileChildOpen = 0;
  bool childOpen = false;

  // The child polls every 5 units. It ends only once the owner has ticked at least three times
  // while the child was open.
  auto childProc = [&](ui::Dialog d, const ui::Message& m) {
    if (m.kind == ui::Msg::Init) ui::setTimer(d, 1, 5);
    if (m.kind == ui::Msg::Timer && m.id == 1 && ticksWhileChildOpen >= 3) ui::closeDialog(d, 1);
    return 0;
  };
  auto outerProc = [&](ui::Dialog d, const ui::Message& m) {
    // The owner's timer, id 42 every 10 units, is set at Init, before any child exists.
    if (m.kind == ui::Msg::Init) ui::setTimer(d, 42, 10);
    if (m.kind == ui::Msg::Timer && m.id == 42) {
      ++ownerTicks;
      if (childOpen) ++ticksWhileChildOpen;
    }
    if (m.kind == ui::Msg::Command && m.id == kOpenChild) {
      ui::Dialog child = ui::createDialog(d, "Child", {0, 0, 100, 50}, ui::CentreOnOwner);
      childOpen = true;
      ui::runModal(child, childProc);
      childOpen = false;
      // The outer ends right after its child does, which ends the scripted run.
      ui::closeDialog(d, 0);
    }
    return 0;
  };
  runScripted(outer, outerProc, [](ui::Dialog d) {
    // The empty script leaves the child to end by its own timer.
    ui::script::onNextModal([](ui::Dialog) {}); // the child is left to its timer
    ui::user::click(d, kOpenChild);
  });
  EXPECT_GE(ticksWhileChildOpen, 3);
  EXPECT_GE(ownerTicks, ticksWhileChildOpen);
}

// The way a window rebuilds itself: from inside its own command it ends
// itself and runs its successor; when that ends, everything unwinds once.
TEST_F(UiTest, WindowEndedAndRebuiltInsideItsOwnHandler) {
  // show builds a fresh dialog and runs it with the shared proc. The first two scripts click
  // Rebuild and the third clicks Exit. Show 3 ends with 9 and show 2 with 0, so results are {9,
  // 0}. The outermost run ends with 0.
  int destroys = 0;
  int builds = 0;
  std::vector<int> results;
  std::function<int()> show;
  std::function<int(ui::Dialog, const ui::Message&)> proc = [&](ui::Dialog d, const ui::Message& m) {
    if (m.kind == ui::Msg::Destroy) ++destroys;
    if (m.kind == ui::Msg::Command && m.id == kOpenChild) {
      // The window counts as ended at once, even though its handler is still running.
      ui::closeDialog(d, 0);
      EXPECT_FALSE(ui::isAlive(d));
      ui::setText(d, kOpenChild, "ignored"); // a call on the ended window does nothing
      results.push_back(show());
    }
    if (m.kind == ui::Msg::Command && m.id == kCloseOuter) ui::closeDialog(d, 9);
    return 0;
  };
  show = [&]() {
    ++builds;
    ui::Dialog d = newDialog();
    ui::addButton(d, kOpenChild, "Rebuild", {10, 10, 80, 24});
    ui::addButton(d, kCloseOuter, "Exit", {10, 40, 80, 24});
    return ui::runModal(d, proc);
  };
  // Three scripts, taken in order by the next three modal runs.
  ui::script::onNextModal([](ui::Dialog d) { ui::user::click(d, kOpenChild); });
  ui::script::onNextModal([](ui::Dialog d) { ui::user::click(d, kOpenChild); });
  ui::script::onNextModal([](ui::Dialog d) { ui::user::click(d, kCloseOuter); });
  const int outermost = show();
  EXPECT_EQ(builds, 3);
  EXPECT_EQ(destroys, 3);
  EXPECT_EQ(outermost, 0);
  EXPECT_EQ(results, (std::vector<int>{9, 0}));
}

// The close box sends Close to the callback. The dialog ends only if the callback calls
// closeDialog, which here happens on the second Close.
TEST_F(UiTest, CloseBoxAsksTheCallbackWhichDecides) {
  ui::Dialog d = newDialog();
  int closes = 0;
  const int result = runScripted(
      d,
      [&](ui::Dialog dlg, const ui::Message& m) {
        if (m.kind == ui::Msg::Close && ++closes == 2) ui::closeDialog(dlg, 3);
        return 1;
      },
      [](ui::Dialog dlg) {
        // Returns true because Close was delivered, even though the dialog stays open.
        EXPECT_TRUE(ui::user::closeBox(dlg)); // refused the first time
        EXPECT_TRUE(ui::isAlive(dlg));
        EXPECT_TRUE(ui::user::closeBox(dlg));
      });
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(result, 3);
}

TEST_F(UiTest, EndedDuringInitReturnsWithoutShowing) {
  ui::Dialog d = newDialog();
  std::vector<ui::Msg> kinds;
  // No script is queued: closing during Init ends the run before any scripted step. Only Init and
  // Destroy are seen.
  const int result = ui::runModal(d, [&](ui::Dialog dlg, const ui::Message& m) {
    kinds.push_back(m.kind);
    if (m.kind == ui::Msg::Init) ui::closeDialog(dlg, 4);
    return 0;
  });
  EXPECT_EQ(result, 4);
  EXPECT_EQ(kinds, (std::vector<ui::Msg>{ui::Msg::Init, ui::Msg::Destroy}));
  // An ended dialog cannot be run again: -1.
  EXPECT_EQ(ui::runModal(d, {}), -1);
}

// Every call on a dialog that is gone, or never was, is harmless and gives
// the neutral value.
TEST_F(UiTest, CallsOnDeadOrUnknownWindowsAreIgnored) {
  // An ended dialog, a default-constructed one and an id that was never created must all behave
  // alike.
  ui::Dialog ended = newDialog();
  ui::addEdit(ended, 5, "x", {1, 1, 50, 20});
  ui::addComboBox(ended, 6, {1, 30, 50, 100});
  ui::addItem(ended, 6, "a");
  ui::closeDialog(ended, 0);
  // Lets the closed dialog's ending finish before the checks.
  ui::processEvents();

  // Each call either does nothing or gives its neutral value: false, "", 0, -1, an empty
  // rectangle, size or picture.
  for (ui::Dialog d : {ended, ui::Dialog{}, ui::Dialog{123456}}) {
    SCOPED_TRACE(d.id);
    EXPECT_FALSE(ui::isAlive(d));
    EXPECT_FALSE(ui::addButton(d, 1, "b", {0, 0, 10, 10}));
    ui::setText(d, 5, "y");
    EXPECT_EQ(ui::text(d, 5), "");
    ui::setChecked(d, 5, true);
    EXPECT_FALSE(ui::isChecked(d, 5));
    EXPECT_FALSE(ui::isEnabled(d, 5));
    EXPECT_EQ(ui::itemCount(d, 6), 0);
    EXPECT_EQ(ui::addItem(d, 6, "b"), -1);
    EXPECT_EQ(ui::selection(d, 6), -1);
    EXPECT_EQ(ui::findItem(d, 6, "a"), -1);
    ui::setUserSlot(d, 5, 1, 77);
    EXPECT_EQ(ui::userSlot(d, 5, 1), 0);
    EXPECT_EQ(ui::windowSlot(d, 1), 0);
    EXPECT_EQ(ui::rect(d, 5), ui::Rect{});
    EXPECT_EQ(ui::clientSize(d), ui::Size{});
    EXPECT_EQ(ui::caption(d), "");
    EXPECT_EQ(ui::focusedControl(d), 0);
    EXPECT_TRUE(ui::picture(d, 5).Empty());
    ui::setTimer(d, 1, 10);
    ui::killTimer(d, 1);
    ui::setMenuBar(d, {ui::menuCommand("x", 1)});
    EXPECT_FALSE(ui::hasMenuItem(d, 1));
    // Closing again and running modally stay harmless. runModal gives -1.
    ui::closeDialog(d, 1);
    EXPECT_EQ(ui::runModal(d, {}), -1);
    EXPECT_FALSE(ui::user::click(d, 5));
    EXPECT_FALSE(ui::user::pressEnter(d));
    EXPECT_FALSE(ui::user::closeBox(d));
  }
}

// A control that does not exist in a live dialog is just as harmless.
TEST_F(UiTest, MissingControlAndWrongKindGiveNeutralValues) {
  ui::Dialog d = newDialog();
  ui::addLabel(d, 1, "label", {0, 0, 50, 20});
  EXPECT_EQ(ui::text(d, 99), "");
  // Asking a label for items, a position or a check state gives the neutral value instead of
  // failing.
  EXPECT_EQ(ui::itemCount(d, 1), 0);   // a label has no items
  EXPECT_EQ(ui::position(d, 1), 0);    // nor a position
  EXPECT_FALSE(ui::isChecked(d, 1));
  EXPECT_FALSE(ui::user::click(d, 1)); // nor can it be clicked
  EXPECT_FALSE(ui::user::selectItem(d, 99, 0));
  ui::closeDialog(d);
}

// A rebuild started from a dialog the old window owns: the owner ends while
// its child still runs, the new window runs nested inside the child, and
// everything unwinds when it ends.
TEST_F(UiTest, OwnerEndedAndReplacedFromInsideItsChildDialog) {
  // Records the order in which the three dialogs end.
  std::vector<std::string> trail;
  ui::Dialog first = newDialog();
  ui::addButton(first, kOpenChild, "Language", {10, 10, 80, 24});
  auto secondProc = [&](ui::Dialog d, const ui::Message& m) {
    if (m.kind == ui::Msg::Command && m.id == kCloseOuter) ui::closeDialog(d, 2);
    return 0;
  };
  auto childProc = [&](ui::Dialog d, const ui::Message& m) {
    if (m.kind == ui::Msg::Command && m.id == kCloseChild) {
      // The child closes its owner while the child still runs. first's Destroy arrives during this
      // call, so "first destroyed" comes before "first ended".
      ui::closeDialog(first, 0);
      trail.push_back(ui::isAlive(first) ? "first alive" : "first ended");
      ui::Dialog second = newDialog();
      ui::addButton(second, kCloseOuter, "Exit", {10, 10, 80, 24});
      // The second window runs nested inside the child's handler and returns 2 before the child
      // ends.
      trail.push_back("second " + std::to_string(ui::runModal(second, secondProc)));
      // Only now does the child end with 1. firstProc, still on the stack though first is gone,
      // records "child 1".
      ui::closeDialog(d, 1);
    }
    return 0;
  };
  auto firstProc = [&](ui::Dialog d, const ui::Message& m) {
    if (m.kind == ui::Msg::Destroy) trail.push_back("first destroyed");
    if (m.kind == ui::Msg::Command && m.id == kOpenChild) {
      ui::Dialog child = ui::createDialog(d, "Language", {0, 0, 150, 80}, ui::CentreOnOwner);
      ui::addButton(child, kCloseChild, "OK", {10, 10, 60, 24});
      trail.push_back("child " + std::to_string(ui::runModal(child, childProc)));
    }
    return 0;
  };
  ui::script::onNextModal([](ui::Dialog d) { ui::user::click(d, kOpenChild); });
  ui::script::onNextModal([](ui::Dialog d) { ui::user::click(d, kCloseChild); });
  ui::script::onNextModal([](ui::Dialog d) { ui::user::click(d, kCloseOuter); });
  // first ended with the 0 the child gave it.
  const int result = ui::runModal(first, firstProc);
  // Lets any messages left over from the nested endings be delivered.
  ui::processEvents();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(trail, (std::vector<std::string>{"first destroyed", "first ended", "second 2", "child 1"}));
}
