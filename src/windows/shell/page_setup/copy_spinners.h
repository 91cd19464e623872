// The four spinners beside the page preview: copies to print, copies across,
// copies down and the zoom with its click acceleration.
#pragma once

#include "ui/types.h"

namespace shell {

// The main window's handlers for Msg::Scroll from CopiesSpinner,
// XCopySpinner, YCopySpinner and ZoomSpinner; `code` is the scroll code
// (0 up arrow, 1 down arrow, 8 end of scroll, ...).
void CopiesSpinProc(ui::Dialog mainDialog, int code);
void XCopySpinProc(ui::Dialog mainDialog, int code);
void YCopySpinProc(ui::Dialog mainDialog, int code);
void ZoomSpinProc(ui::Dialog mainDialog, int code);

} // namespace shell
