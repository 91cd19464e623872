// The main window's menu commands: what each item of the menu bar does.
#pragma once

#include "shell/settings/default_settings.h"
#include "ui/types.h"

namespace shell {

// Runs the menu command `command` (a MenuCommand number) on the main window.
// Unknown numbers do nothing.
void HandleMenuCommand(ui::Dialog main, int command);

// After a profile change: a loaded picture is loaded again with the new
// profiles and the page redrawn; without a picture nothing happens.
void ReloadForNewProfiles(ui::Dialog main);

// After a settings file was asked for: `status` 1 (loaded into `record`)
// applies it and redraws, rebuilding a checkerboard page for the paper now
// chosen; 0 (cancelled) does nothing.
void ApplyLoadedSettings(ui::Dialog main, int status, const StartupSettings& record);

} // namespace shell
