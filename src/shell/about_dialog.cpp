#include "shell/about_dialog.h"

namespace shell {

void ShowAboutDialog(ui::Dialog) {}

} // namespace shell
