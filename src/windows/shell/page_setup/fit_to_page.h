// Fit to page: the printed size filled into the printable area, or back to
// the natural size when it already filled it and the natural size fits.
#pragma once

#include "shell/page_setup/fit_print_size.h"
#include "ui/types.h"

namespace shell {

// FitPrintSize on shell::Page() and the loaded image, then the size fields.
// Does not redraw.
void FitImageToPage(ui::Dialog mainDialog);

// The printable area from the four stored margins, the image fitted into
// it when it no longer fits, and the copy counts lowered to those that
// still fit (LowerCopiesToFit). Run after storing margins, so that Fit to
// Page and the print never use the area of margins that are gone. Does not
// redraw.
void FollowStoredMargins(ui::Dialog mainDialog);

// Copies across and down that no longer fit the printable area (after a
// paper or margins change) are lowered as a typed count is on Enter: the
// page preview then lays out only copies that fit, and the print, which
// follows the preview, puts them where the preview shows them. Counts are
// never raised. Does not redraw.
void LowerCopiesToFit(ui::Dialog mainDialog);

} // namespace shell
