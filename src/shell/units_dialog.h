// The Units dialog: the display unit in [Active] "Unit". Not built yet: it
// shows nothing.
#pragma once

#include "ui/types.h"

namespace shell {

void ShowUnitsDialog(ui::Dialog parent);

} // namespace shell
