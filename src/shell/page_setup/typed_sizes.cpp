/*
 * Reads the copy counts and sizes typed into the main window and checks them against the printable
 * area. TypedCopyCount and TypedSize accept or refuse a text. LimitCopyCount turns a size into
 * points with CopyUnitFactor and caps the count at what fits. ApplyTypedSize scales both sides to
 * keep the page's aspect and keeps the old size when `across` x `down` copies no longer fit.
 */
#include "shell/page_setup/typed_sizes.h"

#include <algorithm>
#include <cmath>

#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"

namespace shell {

namespace {

// The gap between copies in LimitCopyCountPt.
constexpr double kMillimetrePt = 2.835;
// One millimetre in points, added to each copy when ApplyTypedSize checks the fit.
constexpr double kCopyAllowancePt = 72.0 / 25.4;
// Bounds the quotient before it becomes a long long.
constexpr long long kLargestCount = 1'000'000;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

} // namespace

double CopyUnitFactor(std::string_view unit) {
  if (unit == "M") return 2.835;
  if (unit == "C") return 28.35;
  if (unit == "I") return 72;
  return 0;
}

std::optional<long long> TypedCopyCount(std::string_view text) {
  text = Trimmed(text);
  // Nine digits at most keep the count below 1e9, and a sign, a point or an inner blank is
  // refused; "007" gives 7.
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
  return LimitCopyCountPt(typed, sizeNumber * CopyUnitFactor(unit), printablePt);
}

// A 30 pt copy in 100 pt starts at 3. Then 3 x 32.835 - 2.835 = 95.67 rounds to 96, which fits, so
// 3 stays unless fewer were typed. An unknown unit gives s = 0 and so 1.
long long LimitCopyCountPt(long long typed, double s, float printablePt) {
  long long m = 0;
  if (s > 0) {
    m = static_cast<long long>(std::min(static_cast<double>(kLargestCount), std::trunc(printablePt / s)));
    // Small copies can lose more than one to their gaps.
    while (m > 1 && printablePt < platform::RoundHalfEven(m * (s + kMillimetrePt) - kMillimetrePt)) --m;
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
  // "5." and ".5" pass this check, but "." alone does not.
  if (digits == 0 || points > 1) return std::nullopt;
  const double v = platform::LeadingNumber(text);
  // Written as !(v > 0) so that NaN is refused as well.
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
  // The refusal result: the page's current size with rewriteBoth set.
  TypedSizeResult keep{true, page.printWidthPt, page.printHeightPt};
  const std::optional<double> v = TypedSize(typed);
  if (!v) return keep;
  const double p = SizeUnitPoints(unit);
  TypedSizeResult r;
  if (axis == SizeAxis::Width) {
    // The other side follows the page's aspect: on a 100 x 50 pt page, 20 mm typed as width gives
    // 56.69 x 28.35 pt.
    r.printHeightPt = static_cast<float>(*v * p * page.printHeightPt / page.printWidthPt);
    r.printWidthPt = static_cast<float>(*v * p);
  } else {
    r.printWidthPt = static_cast<float>(*v * p * page.printWidthPt / page.printHeightPt);
    r.printHeightPt = static_cast<float>(*v * p);
  }
  // Both axes must leave at least 1 pt after every copy and its allowance.
  const bool fits = page.printableWidthPt - across * (r.printWidthPt + kCopyAllowancePt) >= 1 &&
                    page.printableHeightPt - down * (r.printHeightPt + kCopyAllowancePt) >= 1;
  return fits ? r : keep;
}

} // namespace shell
