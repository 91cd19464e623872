// Resizing the main window: the width follows the height, and the page
// preview grows and shrinks with the window.
#pragma once

#include "windows/shell/window/main_window.h"
#include "ui/types.h"

namespace shell {

// The layout for a proposed outer size. Below 1017 x 511 in either
// direction the window snaps to 1017 x 511 before the rule runs; the
// proposed width is not used further.
MainWindowLayout ResizeRule(int proposedWidth, int proposedHeight);

// Records the client size the window starts with, so that only later
// changes count as the user's resizing.
void StartResizeTracking(ui::Dialog mainDialog);

// Msg::Size: applies the rule to the frame, resizes the preview, rebuilds
// the page background for it and redraws the page. Sizes the handler set
// itself are recognised and left alone. Returns 1 when it resized.
int HandleMainWindowSize(ui::Dialog mainDialog, ui::Size client);

} // namespace shell
