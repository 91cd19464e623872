// The main window's menu bar.
#pragma once

#include "shell/recent_files.h"

namespace shell {

// Builds (or rebuilds) the menu bar of the main window with the recent files.
void BuildMainMenu(const RecentFiles& recent);

} // namespace shell
