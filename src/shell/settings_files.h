// Settings files ("*.bcfg"): named snapshots of the settings, saved and
// loaded by the user. Not built yet: saving does nothing and loading
// reports a cancel.
#pragma once

#include "shell/default_settings.h"
#include "ui/types.h"

namespace shell {

void SaveSettingsFile(ui::Dialog owner);

// Fill `settings` (zero-filled by the caller) from a chosen file. Return 1
// when a file was loaded, 0 when the user cancelled.
int LoadSettingsFile(ui::Dialog owner, StartupSettings& settings);
int LoadBuiltInSettingsFile(ui::Dialog owner, StartupSettings& settings);

} // namespace shell
