// The printer-mode dialog: the printer's CMYK conversion default on or off.
// Not built yet: it shows nothing.
#pragma once

#include "ui/types.h"

namespace print {

void ShowPrinterModeDialog(ui::Dialog parent);

} // namespace print
