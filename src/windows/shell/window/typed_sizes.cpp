#include "windows/shell/window/typed_sizes.h"

#include <cmath>

#include "image/grids/image_state.h"
#include "image/loading/size_field_text.h"
#include "platform/number_forms.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/page_setup/size_fields.h"
#include "ui/controls.h"

namespace shell {

namespace {

constexpr double kMillimetrePt = 2.835;
constexpr double kCopyAllowancePt = 72.0 / 25.4;
constexpr long long kLargestCount = 1'000'000;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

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
  const std::string unit = DisplayUnit();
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
  DrawPagePreview(d);
}

} // namespace

std::optional<long long> TypedCopyCount(std::string_view text) {
  text = Trimmed(text);
  if (text.empty() || text.size() > 9) return std::nullopt;
  long long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1) return std::nullopt;
  return n;
}

long long LimitCopyCount(long long typed, double sizeNumber, std::string_view unit, float printablePt) {
  const double s = sizeNumber * CopyUnitFactor(unit);
  long long m = 0;
  if (s > 0) {
    m = static_cast<long long>(std::min(static_cast<double>(kLargestCount), std::trunc(printablePt / s)));
    if (printablePt < platform::RoundHalfEven(m * (s + kMillimetrePt) - kMillimetrePt)) --m;
  }
  m = std::max(1LL, m);
  return m < typed ? m : typed;
}

std::optional<double> TypedSize(std::string_view text) {
  text = Trimmed(text);
  int points = 0, digits = 0;
  for (char c : text) {
    if (c == '.') ++points;
    else if (c >= '0' && c <= '9') ++digits;
    else return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  const double v = platform::LeadingNumber(text);
  if (!(v > 0) || !std::isfinite(v)) return std::nullopt;
  return v;
}

double SizeUnitPoints(std::string_view unit) {
  if (unit == "I") return 72.0;
  if (unit == "C") return 72.0 / 2.54;
  return 72.0 / 25.4;
}

TypedSizeResult ApplyTypedSize(SizeAxis axis, std::string_view typed, std::string_view unit,
                               const PageGeometry& page, double across, double down) {
  TypedSizeResult keep{true, page.printWidthPt, page.printHeightPt};
  const std::optional<double> v = TypedSize(typed);
  if (!v) return keep;
  const double p = SizeUnitPoints(unit);
  TypedSizeResult r;
  if (axis == SizeAxis::Width) {
    r.printHeightPt = static_cast<float>(*v * p * page.printHeightPt / page.printWidthPt);
    r.printWidthPt = static_cast<float>(*v * p);
  } else {
    r.printWidthPt = static_cast<float>(*v * p * page.printWidthPt / page.printHeightPt);
    r.printHeightPt = static_cast<float>(*v * p);
  }
  const bool fits = page.printableWidthPt - across * (r.printWidthPt + kCopyAllowancePt) >= 1 &&
                    page.printableHeightPt - down * (r.printHeightPt + kCopyAllowancePt) >= 1;
  return fits ? r : keep;
}

void RememberCopyCount(ui::Dialog d, int id) {
  const std::string text = ui::text(d, id);
  if (TypedCopyCount(text)) RememberedCount(id, text);
}

void HandleEnterKey(ui::Dialog d, int focused, bool shift) {
  switch (focused) {
  case XCopyEdit:
  case YCopyEdit:
    if (!shift) {
      const std::string unit = DisplayUnit();
      LimitCopyField(d, XCopyEdit, XSizeEdit, Page().printableWidthPt, unit);
      LimitCopyField(d, YCopyEdit, YSizeEdit, Page().printableHeightPt, unit);
    }
    DrawPagePreview(d);
    break;
  case XSizeEdit: EnterTypedSize(d, SizeAxis::Width); break;
  case YSizeEdit: EnterTypedSize(d, SizeAxis::Height); break;
  default: break;
  }
}

} // namespace shell
