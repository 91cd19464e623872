/*
 * ShowMarginsDialog ignores its owner window and returns 0 without showing anything.
 */
#include "shell/margins_dialog.h"

namespace shell {

int ShowMarginsDialog(ui::Dialog) { return 0; }

} // namespace shell
