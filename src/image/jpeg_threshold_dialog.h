// The JPEG threshold dialog: the tolerance of the tolerant background rule.
// Not built yet: it shows nothing.
#pragma once

#include "ui/types.h"

namespace image {

void ShowJpegThresholdDialog(ui::Dialog parent);

} // namespace image
