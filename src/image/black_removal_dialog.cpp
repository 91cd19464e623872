/*
 * Defines ShowBlackRemovalDialog, whose body ignores its parent dialog and returns.
 */
#include "image/black_removal_dialog.h"

namespace image {

void ShowBlackRemovalDialog(ui::Dialog) {}

} // namespace image
