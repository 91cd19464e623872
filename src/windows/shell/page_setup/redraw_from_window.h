// The one redraw after a command that changes what prints: the curves, the
// toner order, an orientation box, the white settings.
#pragma once

#include "ui/types.h"

namespace shell {

// The grids follow the window's Mirror and Rotate where they no longer show
// them (the loaded picture's own flip kept), then the page preview is drawn
// from the window as it is. Run at the end of the command, once every box
// shows its final state (a reload that failed has put its box back).
void RedrawFromWindow(ui::Dialog mainDialog);

} // namespace shell
