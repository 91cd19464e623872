// Fit to page: the printed size filled into the printable area, or back to
// the natural size when it already filled it and the natural size fits.
#pragma once

#include "shell/page_setup/fit_print_size.h"
#include "ui/types.h"

namespace shell {

// FitPrintSize on shell::Page() and the loaded image, then the size fields.
// Does not redraw.
void FitImageToPage(ui::Dialog mainDialog);

} // namespace shell
