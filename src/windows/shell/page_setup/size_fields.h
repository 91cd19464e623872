// The printed size shown in XSizeEdit and YSizeEdit in the display unit.
#pragma once

#include "ui/types.h"

#include <string>
#include <string_view>

namespace shell {

// [Active] "Unit", blanks removed.
std::string DisplayUnit();
// Points per unit for the copy counts: "M" 2.835, "C" 28.35, "I" 72, else 0.
double CopyUnitFactor(std::string_view unit);

// Both fields from shell::Page().printWidthPt / printHeightPt.
void WriteSizeFields(ui::Dialog mainDialog);

// Fills the grids again (mirror, flip, rotate as checked) keeping the printed
// size in whole points, and shows it.
void RefreshSizeFields(ui::Dialog mainDialog);

} // namespace shell
