// Menu bars from data: commands, greyed and checked items, popups, item
// texts, and rebuilding the bar while one of its own commands runs.
#include "ui_fixture.h"

#include "ui/menu.h"

using namespace uitest;

namespace {

// Consecutive ids from 100. Rebuilt bars add items CmdRecent + n for the nth rebuild.
enum { CmdOpen = 100, CmdPrint, CmdExit, CmdInput, CmdOutput, CmdDefault, CmdHidden, CmdRecent };

// As the tests read it, menuCommand's third argument greys the item and the fourth checks it:
// Print is greyed and Default is checked. The "-" item with id 0 becomes a separator.
std::vector<ui::MenuItem> sampleBar() {
  using ui::menuCommand;
  using ui::menuPopup;
  return {
      menuPopup("&File", {menuCommand("&Open File", CmdOpen), menuCommand("&Print\tCtrl+P", CmdPrint, true),
                          ui::menuSeparator(), menuCommand("E&xit\tAlt+F4", CmdExit)}),
      menuPopup("&Tools", {menuPopup("Preset Profiles",
                                     {menuCommand("Default", CmdDefault, false, true),
                                      menuPopup("Select Profile", {menuCommand("ICC Profile &Input", CmdInput),
                                                                   menuCommand("-", 0),
                                                                   menuCommand("ICC Profile &Output", CmdOutput)})})}),
      [] {
        // The popup is built first and greyed afterwards through its field. Greying it blocks
        // every command inside it.
        ui::MenuItem greyedPopup = menuPopup("Greyed", {menuCommand("inside", CmdHidden)});
        greyedPopup.greyed = true;
        return greyedPopup;
      }(),
  };
}

// Keeps only Command messages that come from the menu, in the order received.
std::vector<int> commandsOf(const Recorder& r) {
  std::vector<int> out;
  for (const auto& m : r.of(ui::Msg::Command))
    if (m.notify == ui::Notify::Menu) out.push_back(m.id);
  return out;
}

} // namespace

// A refused command returns false and sends nothing, so only Open, Input and the re-enabled Print
// reach the recorder.
TEST_F(UiTest, MenuCommandsReachTheCallbackUnlessGreyed) {
  ui::Dialog d = newDialog();
  ui::setMenuBar(d, sampleBar());
  Recorder rec;
  runScripted(d, rec.proc(), [](ui::Dialog dlg) {
    EXPECT_TRUE(ui::user::menuCommand(dlg, CmdOpen));
    EXPECT_TRUE(ui::user::menuCommand(dlg, CmdInput)); // nested popup
    EXPECT_FALSE(ui::user::menuCommand(dlg, CmdPrint)); // greyed
    EXPECT_FALSE(ui::user::menuCommand(dlg, CmdHidden)); // inside a greyed popup
    EXPECT_FALSE(ui::user::menuCommand(dlg, 4242));
    ui::setMenuItemEnabled(dlg, CmdPrint, true);
    EXPECT_TRUE(ui::isMenuItemEnabled(dlg, CmdPrint));
    EXPECT_TRUE(ui::user::menuCommand(dlg, CmdPrint));
    ui::closeDialog(dlg);
  });
  EXPECT_EQ(commandsOf(rec), (std::vector<int>{CmdOpen, CmdInput, CmdPrint}));
}

TEST_F(UiTest, MenuItemTextsAndCheckMarks) {
  ui::Dialog d = newDialog();
  ui::setMenuBar(d, sampleBar());
  // The text comes back exactly as given, mnemonic "&" and the tab before the shortcut included.
  EXPECT_EQ(ui::menuItemText(d, CmdPrint), "&Print\tCtrl+P");
  ui::setMenuItemText(d, CmdOpen, "&Open...");
  EXPECT_EQ(ui::menuItemText(d, CmdOpen), "&Open...");
  EXPECT_TRUE(ui::isMenuItemChecked(d, CmdDefault));
  EXPECT_FALSE(ui::isMenuItemChecked(d, CmdOpen));
  // The "-" item's id 0 names no item once it has become a separator.
  EXPECT_FALSE(ui::hasMenuItem(d, 0)); // the "-" item became a separator
  runScripted(d, nullptr, [](ui::Dialog dlg) {
    // Choosing a checked item does not clear its mark: the program decides.
    ui::user::menuCommand(dlg, CmdDefault);
    EXPECT_TRUE(ui::isMenuItemChecked(dlg, CmdDefault));
    ui::setMenuItemChecked(dlg, CmdOpen, true);
    ui::user::menuCommand(dlg, CmdOpen);
    EXPECT_TRUE(ui::isMenuItemChecked(dlg, CmdOpen));
    ui::setMenuItemChecked(dlg, CmdOpen, false);
    EXPECT_FALSE(ui::isMenuItemChecked(dlg, CmdOpen));
    ui::closeDialog(dlg);
  });
}

// A command that rebuilds the whole bar (a new recent-files list) while the
// old bar is still delivering it.
TEST_F(UiTest, MenuBarRebuiltWhileHandlingItsOwnCommand) {
  // Every menu command except Exit rebuilds the bar with one extra item, "recent n", whose id is
  // CmdRecent + n.
  ui::Dialog d = newDialog();
  ui::setMenuBar(d, sampleBar());
  Recorder rec;
  int rebuilds = 0;
  runScripted(
      d,
      [&](ui::Dialog dlg, const ui::Message& m) {
        rec.seen.push_back(m);
        if (m.kind == ui::Msg::Command && m.notify == ui::Notify::Menu && m.id != CmdExit) {
          auto bar = sampleBar();
          ++rebuilds;
          bar[0].items.push_back(ui::menuCommand("recent " + std::to_string(rebuilds), CmdRecent + rebuilds));
          ui::setMenuBar(dlg, bar);
        }
        // Exit leads to no rebuild; it closes the dialog.
        if (m.kind == ui::Msg::Command && m.id == CmdExit) ui::closeDialog(dlg);
        return 0;
      },
      [](ui::Dialog dlg) {
        EXPECT_TRUE(ui::user::menuCommand(dlg, CmdOpen));
        ui::processEvents(); // the old bar goes now
        // "recent 1" was added by the rebuild after Open. Choosing it rebuilds again, and the new
        // bar holds only "recent 2".
        EXPECT_TRUE(ui::user::menuCommand(dlg, CmdRecent + 1));
        ui::processEvents();
        EXPECT_FALSE(ui::hasMenuItem(dlg, CmdRecent + 1));
        EXPECT_EQ(ui::menuItemText(dlg, CmdRecent + 2), "recent 2");
        EXPECT_TRUE(ui::user::menuCommand(dlg, CmdExit));
      });
  EXPECT_EQ(commandsOf(rec), (std::vector<int>{CmdOpen, CmdRecent + 1, CmdExit}));
}

// The frame keeps its size: a menu bar takes its height from the client.
TEST_F(UiTest, MenuBarTakesItsHeightFromTheClientArea) {
  // A 300×200 client loses the bar's height but keeps its width.
  ui::Dialog d = newDialog({}, {300, 200});
  ui::setMenuBar(d, sampleBar());
  const ui::Size withBar = ui::clientSize(d);
  EXPECT_EQ(withBar.w, 300);
  EXPECT_GT(withBar.h, 150);
  EXPECT_LT(withBar.h, 200);
  // Setting the client size with the bar present gives exactly that client.
  ui::setClientSize(d, {320, 240});
  EXPECT_EQ(ui::clientSize(d), (ui::Size{320, 240}));
  ui::setMenuBar(d, {});
  // Removing the bar gives its height back to the client. If the bar took 20 pixels, withBar.h was
  // 180 and the client becomes 240 + 20 = 260.
  EXPECT_EQ(ui::clientSize(d).h, 240 + (200 - withBar.h));
  ui::closeDialog(d);
}
