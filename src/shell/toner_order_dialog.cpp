/*
 * Showing the dialog returns at once without creating any window.
 */
#include "shell/toner_order_dialog.h"

namespace shell {

void ShowTonerOrderDialog(ui::Dialog) {}

} // namespace shell
