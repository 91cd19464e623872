// The About dialog. Not built yet: it shows nothing.
#pragma once

#include "ui/types.h"

namespace shell {

void ShowAboutDialog(ui::Dialog parent);

} // namespace shell
