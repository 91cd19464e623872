/*
 * Empty language dialog: the call takes its parent and shows nothing.
 */
#include "shell/language_dialog.h"

namespace shell {

void ShowLanguageDialog(ui::Dialog) {}

} // namespace shell
