// The black-removal dialog. Not built yet: it shows nothing.
#pragma once

#include "ui/types.h"

namespace image {

void ShowBlackRemovalDialog(ui::Dialog parent);

} // namespace image
