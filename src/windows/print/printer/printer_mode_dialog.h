// The Printer Mode dialog: sets the printer's stored default of its CMYK
// conversion off (for printing with this program) or on (for the printer's
// own driver), one PJL job per choice, and remembers the last choice in
// [ACTIVE] "Print Set".
#pragma once

#include "print/output/print_command.h"
#include "ui/types.h"

namespace print {

enum PrinterModeControl : int {
  PrinterModeTextLabel = 1,
  DriverOffButton,
  DriverOnButton,
  PrinterModeExitButton,
};

// Runs the dialog modally over the main window, whose printer list names
// the printer the commands go to; `open` starts the raw documents.
void ShowPrinterModeDialog(ui::Dialog main, const DocumentOpener& open = SpoolerOpener());

// The explanation (text 136) names the model of family 4 instead of the
// C711WT; the text table keeps the change until the texts are loaded again.
void AdaptPrinterModeText(int printerFamily);

} // namespace print
