// Fit to page on plain values: the printed size filled into the printable
// area, or back to the natural size when it already filled it and the
// natural size fits.
#pragma once

#include "shell/page_setup/page_geometry.h"

namespace shell {

// The computing step on plain values. Changes page.printWidthPt and
// page.printHeightPt; returns false (nothing changed) when either is 0 or
// the printable area is empty.
bool FitPrintSize(PageGeometry& page, float naturalWidthPt, float naturalHeightPt, bool rotate);

} // namespace shell
