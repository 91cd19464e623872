// The main window's media list and what choosing a medium does to it.
#pragma once

#include "ui/types.h"

#include <string_view>

namespace shell {

// Fills MediaTypeCombo; text 199 is listed only when it contains "Dark".
void SetMediaTypeComboTexts(ui::Dialog mainDialog);

// Applies the preset of the medium named `mediaText` to the main window.
// Returns the medium's text number, 0 when no row matches.
int ApplyMediaType(ui::Dialog mainDialog, std::string_view mediaText, std::string_view printerModel);

// Puts back the four margins that the dark foil's preset replaced and
// recomputes the printable area (fitting the image when it no longer fits).
void RestoreMarginsFromBackup(ui::Dialog mainDialog);

// While a preset's margins stand in for the user's, puts the user's back
// and clears the flag; otherwise does nothing.
void LeaveReplacedMargins(ui::Dialog mainDialog);

} // namespace shell
