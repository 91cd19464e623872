// The language dialog: choosing a language file rebuilds the main window.
// Not built yet: it shows nothing.
#pragma once

#include "ui/types.h"

namespace shell {

void ShowLanguageDialog(ui::Dialog parent);

} // namespace shell
