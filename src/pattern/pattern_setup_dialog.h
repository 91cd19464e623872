// The Pattern Print Setup dialog. Not built yet: it shows nothing.
#pragma once

#include "ui/types.h"

namespace pattern {

void ShowPatternSetupDialog(ui::Dialog parent);

} // namespace pattern
