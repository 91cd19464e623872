// Copy counts and printed sizes typed into the main window's fields, on
// plain values: what a text gives and what fits the printable area.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/page_setup/page_geometry.h"

namespace shell {

// Points per unit for the copy counts: "M" 2.835, "C" 28.35, "I" 72, else 0.
double CopyUnitFactor(std::string_view unit);

// A typed copy count: a whole number of at least 1 (blanks around it
// allowed); anything else is no count.
std::optional<long long> TypedCopyCount(std::string_view text);

// The largest count of copies `sizeNumber` (in the display unit) wide, one
// millimetre apart, inside `printablePt` (their length rounded to whole
// points); the typed count when that is smaller. Never below 1: a copy that
// does not fit at all is still one copy.
long long LimitCopyCount(long long typed, double sizeNumber, std::string_view unit, float printablePt);
// The same for copies `sizePt` points long.
long long LimitCopyCountPt(long long typed, double sizePt, float printablePt);

// A typed size: only digits and at most one point, with a digit, above 0.
std::optional<double> TypedSize(std::string_view text);

// Points per display unit for typed sizes: 72 per inch, 72/2.54 per
// centimetre, 72/25.4 per millimetre (any unit text but "I" and "C").
double SizeUnitPoints(std::string_view unit);

enum class SizeAxis { Width, Height };

struct TypedSizeResult {
  bool rewriteBoth = false; // both fields show the (kept or previous) size
  float printWidthPt = 0, printHeightPt = 0;
};

// The size that a text typed into the width (or height) field gives, the
// aspect kept. Refused texts and sizes that do not fit `across` x `down`
// copies keep the page's size and ask for both fields to be rewritten.
TypedSizeResult ApplyTypedSize(SizeAxis axis, std::string_view typed, std::string_view unit,
                               const PageGeometry& page, double across, double down);

} // namespace shell
