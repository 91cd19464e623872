/*
 * Brings the grids into line with the Mirror and Rotate boxes, then redraws the page preview.
 */
#include "windows/shell/page_setup/redraw_from_window.h"

#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/page_setup/size_fields.h"

namespace shell {

void RedrawFromWindow(ui::Dialog mainDialog) {
  FollowOrientationBoxes(mainDialog);
  DrawPagePreview(mainDialog);
}

} // namespace shell
