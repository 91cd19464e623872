// Ending any of the program's modal dialogs.
#pragma once

#include "ui/dialog.h"

namespace shell {

// Ends the dialog with result 0: its window goes at once and its modal run
// returns as soon as control gets back to it. Safe from its own callback.
inline void CloseDialog(ui::Dialog d) { ui::closeDialog(d, 0); }

} // namespace shell
