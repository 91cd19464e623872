/*
 * Keeps the printed size and the copy counts across and down within the printable area held by
 * Page(). FitImageToPage fits the loaded image's natural size into the page, turned when the
 * rotate box is ticked, and rewrites the size fields. FollowStoredMargins sets the printable area
 * from the stored margins, refits only when the printed size overflows it, and then lowers the
 * copy counts through LowerCopyField, once for each direction.
 */
#include "windows/shell/page_setup/fit_to_page.h"

#include <string>

#include "image/grids/image_state.h"
#include "platform/number_forms.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/page_setup/typed_sizes.h"
#include "ui/control_values.h"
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
  // Refits only on overflow, so a printed size chosen smaller than the printable area is kept.
  if (page.printWidthPt > page.printableWidthPt || page.printHeightPt > page.printableHeightPt) {
    FitImageToPage(mainDialog);
  }
  LowerCopiesToFit(mainDialog);
}

namespace {

// The count as the page preview reads it: the number in the field, rounded.
void LowerCopyField(ui::Dialog d, int countEdit, float sizePt, float printablePt) {
  // LeadingNumber takes the number at the start of the field and RoundHalfEven rounds it, so the
  // count here matches the one the preview lays out.
  const double shown = platform::RoundHalfEven(platform::LeadingNumber(ui::text(d, countEdit)));
  if (!(shown > 1)) return; // one copy (or none shown) is never lowered
  // Counts above a billion are clamped before the cast so the conversion cannot overflow; for
  // example 5e12 becomes 1000000000.
  const long long count = shown > 1e9 ? 1'000'000'000LL : static_cast<long long>(shown);
  const long long fits = LimitCopyCountPt(count, sizePt, printablePt);
  // The field is written only when fewer copies fit, so a count that still fits keeps its typed
  // form.
  if (fits < count) ui::setText(d, countEdit, std::to_string(fits));
}

} // namespace

void LowerCopiesToFit(ui::Dialog mainDialog) {
  const PageGeometry& page = Page();
  if (!(page.printWidthPt > 0) || !(page.printHeightPt > 0)) return; // no image: nothing to fit
  LowerCopyField(mainDialog, XCopyEdit, page.printWidthPt, page.printableWidthPt);
  LowerCopyField(mainDialog, YCopyEdit, page.printHeightPt, page.printableHeightPt);
}

} // namespace shell
