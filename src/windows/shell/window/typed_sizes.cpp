#include "windows/shell/window/typed_sizes.h"

#include <cmath>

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

std::string RememberedCount(int id, std::optional<std::string> set = {}) {
  static std::string across = "1", down = "1";
  std::string& slot = id == XCopyEdit ? across : down;
  if (set) slot = *set;
  return slot;
}

// One copy field after Enter: a refused text comes back as it was, a count
// that does not fit is lowered.
void LimitCopyField(ui::Dialog d, int countEdit, int sizeEdit, float printablePt, std::string_view unit) {
  const std::optional<long long> typed = TypedCopyCount(ui::text(d, countEdit));
  if (!typed) {
    ui::setText(d, countEdit, RememberedCount(countEdit));
    return;
  }
  const double size = platform::LeadingNumber(ui::text(d, sizeEdit));
  const long long m = LimitCopyCount(*typed, size, unit, printablePt);
  if (m < *typed) ui::setText(d, countEdit, std::to_string(m));
  RememberedCount(countEdit, ui::text(d, countEdit));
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

// A count the page preview has not laid out: typed, or set and not drawn.
bool CountNotDrawn(ui::Dialog d, int countEdit) { return ui::text(d, countEdit) != DrawnCopyCount(d, countEdit); }

} // namespace

void RememberCopyCount(ui::Dialog d, int id) {
  const std::string text = ui::text(d, id);
  if (TypedCopyCount(text)) RememberedCount(id, text);
}

void HandleEnterKey(ui::Dialog d, int focused, bool shift) {
  switch (focused) {
  case XCopyEdit:
  case YCopyEdit:
    if (shift) DrawPagePreview(d);
    else EnterCopyCounts(d);
    break;
  case XSizeEdit: EnterTypedSize(d, SizeAxis::Width); break;
  case YSizeEdit: EnterTypedSize(d, SizeAxis::Height); break;
  default: break;
  }
}

void SettleTypedFields(ui::Dialog d) {
  if (!image::ImageState().imageLoaded) return;
  // Read before any rule runs: each one redraws, and a redraw writes the
  // copy fields as it lays them out.
  const bool counts = CountNotDrawn(d, XCopyEdit) || CountNotDrawn(d, YCopyEdit);
  const std::string across = ui::text(d, XCopyEdit), down = ui::text(d, YCopyEdit);
  // Sizes first, so the counts are limited by the size that holds. Enter in
  // the width rewrites the height field, which then no longer counts as typed.
  if (ui::isEdited(d, XSizeEdit)) EnterTypedSize(d, SizeAxis::Width);
  if (ui::isEdited(d, YSizeEdit)) EnterTypedSize(d, SizeAxis::Height);
  if (!counts) return;
  ui::setText(d, XCopyEdit, across);
  ui::setText(d, YCopyEdit, down);
  EnterCopyCounts(d);
}

} // namespace shell
