// The printed size shown in XSizeEdit and YSizeEdit in the display unit.
#pragma once

#include "shell/page_setup/typed_sizes.h"
#include "ui/types.h"

#include <string>
#include <string_view>

namespace shell {

// Both fields from shell::Page().printWidthPt / printHeightPt.
void WriteSizeFields(ui::Dialog mainDialog);

// The unit label and both size fields from the stored unit, after it may
// have changed (the Units dialog, the defaults).
void ShowDisplayUnit(ui::Dialog mainDialog);

// Fills the grids again from the loaded picture with the window's Mirror
// and Rotate; the print size follows (fitted when it exceeds the printable
// area). Does not write the size fields. Flip is taken from how the picture
// was loaded, not from its box: the box changes before the reload it asks
// for, and stays as clicked when that reload fails.
void FillGridsFromWindow(ui::Dialog mainDialog);

// Fills the grids again (Mirror and Rotate as checked) keeping the printed
// size in whole points, and shows it.
void RefreshSizeFields(ui::Dialog mainDialog);

// When Mirror or Rotate no longer show what the grids were filled with
// (a medium's preset, a reset, a rebuilt window), the grids and the size
// fields follow the boxes as after a click on the box. Returns true when
// they did.
bool FollowOrientationBoxes(ui::Dialog mainDialog);

} // namespace shell
