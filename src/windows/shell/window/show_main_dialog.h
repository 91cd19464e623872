// Building and running the main window.
#pragma once

#include <string>

#include "ui/types.h"

namespace shell {

// Builds the main window with every control, its menu, lists and first
// states, then runs it modally until it ends. Returns the window's result.
int ShowMainDialog(ui::Dialog parent = {});

// Text 0, " - " and the loaded image's file name, or text 1 without an image.
std::string MainDialogCaption();

} // namespace shell
