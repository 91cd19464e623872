/*
 * ShowJpegThresholdDialog has an empty body and returns without showing anything.
 */
#include "image/jpeg_threshold_dialog.h"

namespace image {

void ShowJpegThresholdDialog(ui::Dialog) {}

} // namespace image
