#include "shell/main_menu.h"

namespace shell {

// The menu bar arrives with the main window; until then there is nothing to rebuild.
void BuildMainMenu(const RecentFiles&) {}

} // namespace shell
