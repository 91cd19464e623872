// The "Print Margins" dialog: the four stored margins and the printable area
// in the display unit, typed margins checked against minimums, and the
// attached printer's own margins on request.
#pragma once

#include "ui/types.h"

namespace shell {

// Builds the dialog over `owner` (the main window or the custom paper
// dialog), fills it and runs it modally. OK stores the margins and sets the
// printable area; closing it stores nothing. Returns the end value (0).
int ShowMarginsDialog(ui::Dialog owner);

// Control ids of the dialog, in creation order.
enum MarginsControl : int {
  GetPrinterMarginsButton = 1,
  TopMarginEdit,
  LeftMarginEdit,
  RightMarginEdit,
  BottomMarginEdit,
  MarginsUnitLabel,
  PrintableSizeLabel,
  MarginsOkButton,
};

} // namespace shell
