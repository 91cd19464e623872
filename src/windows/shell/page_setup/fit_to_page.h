// Fit to page: the printed size filled into the printable area, or back to
// the natural size when it already filled it and the natural size fits.
#pragma once

#include "shell/page_setup/fit_print_size.h"
#include "ui/types.h"

namespace shell {

// FitPrintSize on shell::Page() and the loaded image, then the size fields.
// Does not redraw.
void FitImageToPage(ui::Dialog mainDialog);

// The printable area from the four stored margins, and the image fitted into
// it when it no longer fits. Run after storing margins, so that Fit to Page
// and the print never use the area of margins that are gone. Does not
// redraw.
void FollowStoredMargins(ui::Dialog mainDialog);

} // namespace shell
