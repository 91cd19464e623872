#include "shell/units_dialog.h"

namespace shell {

void ShowUnitsDialog(ui::Dialog) {}

} // namespace shell
