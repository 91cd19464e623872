// The printed size shown in XSizeEdit and YSizeEdit in the display unit.
#pragma once

#include "shell/page_setup/typed_sizes.h"
#include "ui/types.h"

#include <string>
#include <string_view>

namespace shell {

// Both fields from shell::Page().printWidthPt / printHeightPt.
void WriteSizeFields(ui::Dialog mainDialog);

// Fills the grids again (mirror, flip, rotate as checked) keeping the printed
// size in whole points, and shows it.
void RefreshSizeFields(ui::Dialog mainDialog);

} // namespace shell
