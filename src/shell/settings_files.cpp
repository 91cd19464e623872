/*
 * Saving returns at once and both loads return 0, leaving settings untouched.
 */
#include "shell/settings_files.h"

namespace shell {

void SaveSettingsFile(ui::Dialog) {}

int LoadSettingsFile(ui::Dialog, StartupSettings&) { return 0; }

int LoadBuiltInSettingsFile(ui::Dialog, StartupSettings&) { return 0; }

} // namespace shell
