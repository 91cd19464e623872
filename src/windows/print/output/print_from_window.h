// The Print and Print Blank page commands: read the main window's controls
// and settings, build the separations and the job, and send it.
#pragma once

#include "ui/types.h"

namespace print {

void PrintCurrentImageFromWindow(ui::Dialog main);
void PrintBlankPageFromWindow(ui::Dialog main);

} // namespace print
