// The cost report: the estimated cost of the print over the main window,
// with a button that copies a summary sentence to the clipboard.
#pragma once

#include "ui/types.h"

namespace print {

enum CostReportControl : int {
  CostReportTextLabel = 1,
  CostReportPaperLabel,
  CostReportOptionLabel,
  CostReportCopyButton,
  CostReportOkButton,
};

// Runs the report modally over `main` (the main window, whose model, paper,
// caption and copies it shows); returns when it is closed.
void ShowCostReportDialog(ui::Dialog main, float total, int copies);

} // namespace print
