#include "windows/shell/window/typed_sizes.h"

#include <cmath>
#include <cstdint>

#include "image/grids/image_state.h"
#include "image/loading/size_field_text.h"
#include "platform/number_forms.h"
#include "shell/settings/settings_in_force.h"
#include "ui/controls.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/page_setup/size_fields.h"
#include "windows/shell/window/main_window_ids.h"

namespace shell {

namespace {

// The count last in force in a copy field: laid out by a redraw while not
// typed, or taken by Enter. One before the first redraw.
long long AppliedCount(ui::Dialog d, int countEdit) {
  const std::intptr_t applied = ui::userSlot(d, countEdit, AppliedCountSlot);
  return applied > 0 ? applied : 1;
}

// One copy field after Enter: a refused text gives back the count in force,
// and that count, like a typed one, is lowered when it does not fit. The
// field's count is then taken.
void LimitCopyField(ui::Dialog d, int countEdit, int sizeEdit, float printablePt, std::string_view unit) {
  const std::optional<long long> typed = TypedCopyCount(ui::text(d, countEdit));
  const long long count = typed ? *typed : AppliedCount(d, countEdit);
  const double size = platform::LeadingNumber(ui::text(d, sizeEdit));
  const long long m = LimitCopyCount(count, size, unit, printablePt);
  if (!typed || m < count) ui::setText(d, countEdit, std::to_string(m));
  ui::clearEdited(d, countEdit);
  ui::setUserSlot(d, countEdit, AppliedCountSlot, static_cast<std::intptr_t>(m));
}

double CopyField(ui::Dialog d, int id) {
  return platform::RoundHalfEven(platform::LeadingNumber(ui::text(d, id)));
}

void EnterTypedSize(ui::Dialog d, SizeAxis axis) {
  PageGeometry& page = Page();
  if (page.printWidthPt == 0 || page.printHeightPt == 0) return; // no image
  const std::string unit = UnitInForce();
  const double across = CopyField(d, XCopyEdit), down = CopyField(d, YCopyEdit);
  const int typedEdit = axis == SizeAxis::Width ? XSizeEdit : YSizeEdit;
  const TypedSizeResult r = ApplyTypedSize(axis, ui::text(d, typedEdit), unit, page, across, down);
  page.printWidthPt = r.printWidthPt;
  page.printHeightPt = r.printHeightPt;
  if (r.rewriteBoth) {
    WriteSizeFields(d);
  } else if (axis == SizeAxis::Width) {
    ui::setText(d, YSizeEdit, image::SizeFieldText(page.printHeightPt, unit));
  } else {
    ui::setText(d, XSizeEdit, image::SizeFieldText(page.printWidthPt, unit));
  }
  const bool exceeds = page.printWidthPt > page.printableWidthPt || page.printHeightPt > page.printableHeightPt;
  if (exceeds && across * down == 1) FitImageToPage(d);
  ui::clearEdited(d, typedEdit);
  DrawPagePreview(d);
}

// Enter without Shift in a copy field: both counts lowered to what fits.
void EnterCopyCounts(ui::Dialog d) {
  const std::string unit = UnitInForce();
  LimitCopyField(d, XCopyEdit, XSizeEdit, Page().printableWidthPt, unit);
  LimitCopyField(d, YCopyEdit, YSizeEdit, Page().printableHeightPt, unit);
  DrawPagePreview(d);
}

} // namespace

void HandleEnterKey(ui::Dialog d, int focused, bool shift) {
  switch (focused) {
  case XCopyEdit:
  case YCopyEdit:
    if (shift) { // both counts taken as they stand
      ui::clearEdited(d, XCopyEdit);
      ui::clearEdited(d, YCopyEdit);
      DrawPagePreview(d);
    } else {
      EnterCopyCounts(d);
    }
    break;
  case XSizeEdit: EnterTypedSize(d, SizeAxis::Width); break;
  case YSizeEdit: EnterTypedSize(d, SizeAxis::Height); break;
  default: break;
  }
}

void SettleTypedFields(ui::Dialog d) {
  if (!image::ImageState().imageLoaded) return;
  const ShownCopyCounts typed = TakeShownCopyCounts(d);
  // Sizes first, so the counts are limited by the size that holds. Enter in
  // the width rewrites the height field, which then no longer counts as typed.
  if (ui::isEdited(d, XSizeEdit)) EnterTypedSize(d, SizeAxis::Width);
  if (ui::isEdited(d, YSizeEdit)) EnterTypedSize(d, SizeAxis::Height);
  if (!typed.acrossTyped && !typed.downTyped) return;
  // The redraw of a size shows the counts in its own form; Enter reads them
  // as typed.
  PutBackCopyCounts(d, typed);
  const std::string unit = UnitInForce();
  if (typed.acrossTyped) LimitCopyField(d, XCopyEdit, XSizeEdit, Page().printableWidthPt, unit);
  if (typed.downTyped) LimitCopyField(d, YCopyEdit, YSizeEdit, Page().printableHeightPt, unit);
  DrawPagePreview(d);
}

ShownCopyCounts TakeShownCopyCounts(ui::Dialog d) {
  return {ui::text(d, XCopyEdit), ui::text(d, YCopyEdit), ui::isEdited(d, XCopyEdit), ui::isEdited(d, YCopyEdit)};
}

void PutBackCopyCounts(ui::Dialog d, const ShownCopyCounts& shown) {
  ui::setEditedText(d, XCopyEdit, shown.across, shown.acrossTyped);
  ui::setEditedText(d, YCopyEdit, shown.down, shown.downTyped);
}

} // namespace shell
