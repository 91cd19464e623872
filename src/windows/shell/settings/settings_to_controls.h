// The stored settings onto the main window's controls.
#pragma once

#include "shell/settings/default_settings.h"
#include "ui/types.h"
#include "windows/shell/settings/settings_to_controls.h"

namespace shell {

// The Load Defaults reset of the main window and the settings behind it;
// the caller ends its command with RedrawFromWindow.
void LoadDefaultSettings(ui::Dialog mainDialog);

// The record's white-toner settings and display unit onto the main window,
// then the grids, the curve tables and a full redraw.
void ApplySettingsToControls(ui::Dialog mainDialog, const StartupSettings& settings);

} // namespace shell
