// The main window's menu commands.
#pragma once

#include "ui/types.h"

namespace shell {

void HandleMenuCommand(ui::Dialog main, int command);

} // namespace shell
