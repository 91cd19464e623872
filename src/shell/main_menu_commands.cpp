/*
 * HandleMenuCommand takes the window and a command number and does nothing with either.
 */
#include "shell/main_menu_commands.h"

namespace shell {

void HandleMenuCommand(ui::Dialog, int) {}

} // namespace shell
