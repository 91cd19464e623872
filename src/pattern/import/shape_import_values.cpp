/*
 * Converts between the values the Shape Import Utility keeps and the text and slider positions it
 * shows, and checks what is typed. Typed text is cut down to digits, "." and "-", read as its
 * leading number and multiplied by the display unit's factor. The gap and row-gap slider mappings
 * come in inverse pairs. Out-of-range typed values fall back to a fixed value instead of failing.
 */
#include "pattern/import/shape_import_values.h"

#include "pattern/setup/pattern_setup_values.h"
#include "platform/number_forms.h"


namespace pattern {
namespace {

constexpr std::string_view kTypedCharacters = "1234567890.-";

// With centimetres, a typed "0.5" gives 5.
float TypedNumber(std::string_view text, float unitFactor) {
  return unitFactor * static_cast<float>(platform::LeadingNumber(KeepCharacters(text, kTypedCharacters)));
}

// Half-even rounding: ImportGapSlider(0.25) gives 12.5, which rounds to 12.
int RoundToInt(float value) { return static_cast<int>(platform::RoundHalfEven(value)); }

} // namespace

ImportUnit ImportUnitOf(std::string_view unit) {
  if (unit == "C") return {10.0f, "cm"};
  if (unit == "I") return {25.4f, "inch"};
  return {1.0f, "mm"};
}

std::string ImportGapOpeningText(float mm, float unitFactor) {
  return platform::MaskNumber(static_cast<double>(mm / unitFactor), "##.####");
}

std::string ImportThreeDecimals(float value, float unitFactor) {
  return platform::MaskNumber(static_cast<double>(value / unitFactor), "##.###");
}

float ImportGapFromSlider(int position) { return static_cast<float>(position) / 50.0f; }
float ImportRowGapFromSlider(int position) { return static_cast<float>(position - 50) / 10.0f; }
int ImportZoomFromSlider(int position) { return 10 + position; }
int ImportGapSlider(float mm) { return RoundToInt(50.0f * mm); }
int ImportRowGapSlider(float factor) { return RoundToInt(10.0f * factor + 50.0f); }

float TypedImportGapMm(std::string_view text, float unitFactor) {
  const float gap = TypedNumber(text, unitFactor);
  // The range is checked after the unit is applied: "0.1" in inches is 2.54 mm, which is above 2,
  // so it becomes 1.
  return (gap <= 0.0f || gap > 2.0f) ? 1.0f : gap;
}

float TypedRowGapFactor(std::string_view text, float unitFactor) {
  const float factor = TypedNumber(text, unitFactor);
  return (factor > 5.0f || factor < -5.0f) ? 0.0f : factor;
}

float RowGapFactorAsTyped(std::string_view text, float unitFactor) { return TypedNumber(text, unitFactor); }

// Only factors that skip the ±5 limit can fail here: -10 gives 1 - 1 = 0 and is refused, while
// -9.9 is accepted.
bool RowGapFactorAccepted(float factor) { return !(1.0f + factor / 10.0f <= 0.0f); }

float ImportPreviewZoom(int zoomLevel) {
  // Level 5 gives 1, and level 200 gives 40, which is held at 20.
  const int level = zoomLevel == 0 ? 10 : zoomLevel;
  float z = 2.0f * (static_cast<float>(level) / 10.0f);
  if (z < 1.0f) z = 1.0f;
  if (z > 20.0f) z = 20.0f;
  return z;
}

std::string ImportShapeName(std::string_view typed) {
  const auto first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // " a b " becomes "a_b"; only the space character counts as a blank.
  std::string name(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

std::string ImportFailureText(int resultCode) {
  const char* reason = nullptr;
  switch (resultCode) {
  case -1: reason = "To many nodes"; break;
  case -3: reason = "Unexpected file"; break;
  case -4: reason = "AI file greater than Ver 8"; break;
  case -5: reason = "PDF Version of AI"; break;
  default: return {};
  }
  return std::string("Conversion failed\r\n") + reason;
}

} // namespace pattern
