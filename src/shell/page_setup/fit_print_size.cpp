#include "shell/page_setup/fit_print_size.h"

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

} // namespace shell
