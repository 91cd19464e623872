#include "windows/shell/page_setup/fit_to_page.h"

#include "image/grids/image_state.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/page_setup/size_fields.h"
#include "ui/controls.h"

namespace shell {

void FitImageToPage(ui::Dialog mainDialog) {
  const image::State& state = image::ImageState();
  FitPrintSize(Page(), state.naturalWidthPt, state.naturalHeightPt, ui::isChecked(mainDialog, RotateCheck));
  WriteSizeFields(mainDialog);
}

} // namespace shell
