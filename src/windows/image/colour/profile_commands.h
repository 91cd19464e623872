// The profile choosers of the Tools menu: pick an ICC profile file for the
// input (the picture's RGB) or the output (the printer's CMYK) and store it.
#pragma once

#include "ui/types.h"

namespace image {

// Each shows a file chooser owned by `main`, starting where the current
// setting points. A chosen file's full path goes to [Active] "ICM Profile
// In" ("ICM Profile Out") and the user is told to reload; a cancel changes
// nothing.
void ChooseInputProfile(ui::Dialog main);
void ChooseOutputProfile(ui::Dialog main);

// The "Default" entry: both settings back to the shipped profile names.
void WriteDefaultProfileNames();

} // namespace image
