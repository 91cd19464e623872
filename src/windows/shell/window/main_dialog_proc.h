// The main window's callback.
#pragma once

#include "ui/types.h"

namespace shell {

constexpr int kPrintStateTimer = 1;

int MainDialogProc(ui::Dialog d, const ui::Message& m);

// Every second: refill an empty printer list, and offer printing exactly
// while an image is loaded.
void RunPrintStateTimer(ui::Dialog d);

// [Active] "L_Used_X", "L_Used_Y", "L_Used_H", "L_Used_W", "T_Used_W".
void SaveMainWindowGeometry(ui::Dialog d);

} // namespace shell
