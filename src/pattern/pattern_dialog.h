// The Pattern Print Setup dialog of the main window.
#pragma once

#include "ui/types.h"

namespace pattern {

// Builds and runs the dialog modally over the main window; returns when it
// is closed. The caller redraws the page preview afterwards.
void ShowPatternPrintDialog(ui::Dialog main);

} // namespace pattern
