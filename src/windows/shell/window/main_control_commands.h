// The commands of the main window's controls (buttons, check boxes, lists,
// swatches, the alignment grid). The menu and the white check boxes have
// their own handlers.
#pragma once

#include "ui/types.h"

namespace shell {

// A notification from a control of the main window. Returns 1 when the
// control has a command here.
int HandleControlCommand(ui::Dialog mainDialog, const ui::Message& m);

// The alignment code of the checked cell of the grid (1 centre, 2 top
// centre, 3 top right, 4 top left, 5 middle left, 6 middle right, 7 bottom
// centre, 8 bottom right, 9 bottom left).
int CheckedAlignmentCode(ui::Dialog mainDialog);

// The preset of the medium MediaTypeCombo shows, applied as choosing it in
// the list does (white controls, margins, fit, size fields, preview).
void ApplyShownMedium(ui::Dialog mainDialog);

} // namespace shell
