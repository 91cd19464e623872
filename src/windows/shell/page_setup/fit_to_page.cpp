#include "windows/shell/page_setup/fit_to_page.h"

#include "image/grids/image_state.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/page_setup/size_fields.h"
#include "ui/controls.h"

namespace shell {

bool FitPrintSize(PageGeometry& page, float naturalWidthPt, float naturalHeightPt, bool rotate) {
  if (page.printWidthPt == 0 || page.printHeightPt == 0) return false;
  // No printable area: there is nothing to fit into.
  if (!(page.printableWidthPt > 0) || !(page.printableHeightPt > 0)) return false;
  double f = static_cast<double>(page.printableWidthPt) / page.printWidthPt;
  if (page.printHeightPt * f >= page.printableHeightPt) f = static_cast<double>(page.printableHeightPt) / page.printHeightPt;
  page.printWidthPt = static_cast<float>(page.printWidthPt * f);
  page.printHeightPt = static_cast<float>(page.printHeightPt * f);
  if (f >= 0.99999 && f <= 1) { // it filled the area already: back to the natural size if that fits
    const float naturalAcross = rotate ? naturalHeightPt : naturalWidthPt;
    const float naturalDown = rotate ? naturalWidthPt : naturalHeightPt;
    if (page.printableWidthPt > naturalAcross && page.printableHeightPt > naturalDown) {
      page.printWidthPt = naturalAcross;
      page.printHeightPt = naturalDown;
    }
  }
  return true;
}

void FitImageToPage(ui::Dialog mainDialog) {
  const image::State& state = image::ImageState();
  FitPrintSize(Page(), state.naturalWidthPt, state.naturalHeightPt, ui::isChecked(mainDialog, RotateCheck));
  WriteSizeFields(mainDialog);
}

} // namespace shell
