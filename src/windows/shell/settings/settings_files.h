// Settings files ("*.bcfg"): named snapshots of the white-toner settings, the
// margins, the paper and the tone curves, saved and loaded by the user, and
// the built-in ones in the all-users program-data folder.
#pragma once

#include "shell/settings/default_settings.h"
#include "ui/types.h"

namespace shell {

// Asks for a file name and writes the snapshot of the main window.
void SaveSettingsFile(ui::Dialog mainDialog);

// Fill `settings` (zero-filled by the caller) from a file the user picks,
// write its margins, select its paper and set its tone curves. Return 1
// when a file was loaded, 0 when the user cancelled (or the file was
// refused). The caller applies the record.
int LoadSettingsFile(ui::Dialog mainDialog, StartupSettings& settings);
// The same, starting in the all-users folder; [Directory] "Last Config" is
// neither read nor written.
int LoadBuiltInSettingsFile(ui::Dialog mainDialog, StartupSettings& settings);

} // namespace shell
