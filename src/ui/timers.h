// Timers of a window: each delivers Msg::Timer with its id to the window's
// callback, also while a dialog opened from that callback runs modally.
#pragma once

#include "ui/types.h"

namespace ui {

// Starts or restarts timer `id` of the window with a period in milliseconds.
void setTimer(Dialog d, int id, int milliseconds);
void killTimer(Dialog d, int id);

} // namespace ui
