/*
 * Empty body: calling it shows nothing and changes no setting.
 */
#include "print/printer_mode_dialog.h"

namespace print {

void ShowPrinterModeDialog(ui::Dialog) {}

} // namespace print
