// The main window's menu bar, built from the language texts and the recent
// files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/settings/recent_files.h"
#include "ui/menu.h"

namespace shell {

// Builds (or rebuilds) the menu bar of the main window with recent entries
// 1 to 5 and attaches it to MainDialog.
void BuildMainMenu(const RecentFiles& recent);

// UpdateRecentFiles, then the menu bar rebuilt with the new entries.
RecentFiles UpdateRecentFilesAndMenu(std::string_view argument);

// The bar as data, for the model in use and whether the all-users folder
// holds built-in settings files.
std::vector<ui::MenuItem> MainMenuBar(const RecentFiles& recent, std::string_view printerModel,
                                      bool builtInSettingsFiles);

// A recent path as its item shows it: trimmed; longer than 35 characters it
// keeps the first 3 and the last 32 around "...". "" gives no item.
std::string RecentEntryText(std::string_view entry);

// True when the all-users program-data folder holds a "*.bcfg" file.
bool HasBuiltInSettingsFiles();

} // namespace shell
