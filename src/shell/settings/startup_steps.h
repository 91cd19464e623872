// The settings steps of start-up and exit, apart from the windows.
#pragma once

#include <string>

namespace shell {

// The language file to load: the per-user [Active] "Language" lower-cased;
// when empty, the all-users value copied into the per-user file; an old
// ".lang" name is renamed ".lan3" in both files.
std::string ChooseLanguageFileName();

// [Stats] "Option" := "3" when it is empty.
void DefaultStatsOption();

// A stored bottom margin of 24.00 to 24.99 pt becomes 13.07 pt.
void MigrateBottomMargin();

// Tone curves into [KYMC] "Profile"; margins and toner order back to their defaults.
void WriteExitSettings();

} // namespace shell
