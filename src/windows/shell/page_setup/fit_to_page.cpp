#include "windows/shell/page_setup/fit_to_page.h"

#include "image/grids/image_state.h"
#include "shell/page_setup/paper_sizes.h"
#include "ui/controls.h"
#include "windows/shell/page_setup/size_fields.h"
#include "windows/shell/window/main_window_ids.h"

namespace shell {

void FitImageToPage(ui::Dialog mainDialog) {
  const image::State& state = image::ImageState();
  FitPrintSize(Page(), state.naturalWidthPt, state.naturalHeightPt, ui::isChecked(mainDialog, RotateCheck));
  WriteSizeFields(mainDialog);
}

void FollowStoredMargins(ui::Dialog mainDialog) {
  SetPrintableArea(ReadStoredMargins());
  const PageGeometry& page = Page();
  if (page.printWidthPt > page.printableWidthPt || page.printHeightPt > page.printableHeightPt) {
    FitImageToPage(mainDialog);
  }
}

} // namespace shell
