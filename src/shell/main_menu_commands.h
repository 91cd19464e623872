// The main window's menu commands: what each item of the menu bar does.
#pragma once

#include "ui/types.h"

namespace shell {

// Runs the menu command `command` (a MenuCommand number) on the main window.
// Unknown numbers do nothing.
void HandleMenuCommand(ui::Dialog main, int command);

// After a profile change: a loaded picture is loaded again with the new
// profiles and the page redrawn; without a picture nothing happens.
void ReloadForNewProfiles(ui::Dialog main);

// The unit label and both size fields after the unit may have changed.
void ShowDisplayUnit(ui::Dialog main);

} // namespace shell
