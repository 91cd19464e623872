/*
 * Converts between the millimetres the pattern setup keeps and what its dialog shows and accepts.
 * A unit factor (1 for mm, 10 for cm, 25.4 for inch) divides millimetres into box texts with fixed
 * digit masks and multiplies typed numbers back. Slider positions map linearly to sizes and gaps.
 * Typed text is filtered to allowed characters before its leading number is read, then forced into
 * range.
 */
#include "pattern/setup/pattern_setup_values.h"

#include "platform/number_forms.h"

namespace pattern {
namespace {

float LeadingSingle(std::string_view text) { return static_cast<float>(platform::LeadingNumber(text)); }

int RoundToInt(float value) { return static_cast<int>(platform::RoundHalfEven(value)); }

bool InMillimetres(float unitFactor) { return unitFactor <= 1.0f; }

} // namespace

// The tests are case-sensitive and each later match overrides an earlier one, so text holding both
// 'C' and 'I' gives 25.4; text with none of the letters gives 1.
float PatternUnitFactor(std::string_view unit) {
  float factor = 1.0f;
  if (unit.find('M') != std::string_view::npos) factor = 1.0f;
  if (unit.find('C') != std::string_view::npos) factor = 10.0f;
  if (unit.find('I') != std::string_view::npos) factor = 25.4f;
  return factor;
}

// Exact float comparison; any factor other than 10 or 25.4 reads as millimetres.
std::string PatternUnitText(float unitFactor) {
  if (unitFactor == 10.0f) return "cm";
  if (unitFactor == 25.4f) return "inch";
  return "mm";
}

// Points become millimetres through 25.4 / 72 and are then divided by the factor: 612 pt gives
// 215.9 mm, or 21.59 in cm.
CanvasTexts PatternCanvasTexts(int paperWidthPt, int paperHeightPt, float unitFactor) {
  const double widthMm = paperWidthPt * 25.4 / 72.0 / unitFactor;
  const double heightMm = paperHeightPt * 25.4 / 72.0 / unitFactor;
  if (unitFactor == 10.0f)
    return {"cm", platform::MaskNumber(widthMm, "###.##"), platform::MaskNumber(heightMm, "###.##")};
  if (unitFactor == 25.4f)
    return {"inch", platform::MaskNumber(widthMm, "###.##"), platform::MaskNumber(heightMm, "####.##")};
  return {"mm", platform::MaskNumber(widthMm, "####.#"), platform::MaskNumber(heightMm, "####.#")};
}

std::string SizeBoxText(float mm, float unitFactor, bool wide) {
  const char* mask = (wide || !InMillimetres(unitFactor)) ? "##.##" : "##.#";
  return platform::MaskNumber(static_cast<double>(mm / unitFactor), mask);
}

std::string GapBoxText(float mm, float unitFactor) {
  return platform::MaskNumber(static_cast<double>(mm / unitFactor), InMillimetres(unitFactor) ? "##.#" : "##.##");
}

std::string GapStepText(float mm, float unitFactor) {
  return platform::MaskNumber(static_cast<double>(mm / unitFactor), InMillimetres(unitFactor) ? "#.#" : "#.##");
}

// 12.5 positions per millimetre from 1 mm up: position 0 gives 1 mm, and 112.5 would give 10 mm.
float SizeFromSlider(int position) { return static_cast<float>(position) / 12.5f + 1.0f; }
float GapFromSlider(int position) { return static_cast<float>(position) / 25.0f + 1.0f; }

int SliderAtOpening(float mm) { return RoundToInt(10.0f * mm); }
int SizeSliderAfterEnter(float mm) { return RoundToInt(12.5f * (mm - 1.0f)); }
int GapSliderAfterEnter(float mm) { return RoundToInt(20.0f * mm); }

std::string KeepCharacters(std::string_view text, std::string_view allowed) {
  std::string kept;
  for (char c : text)
    if (allowed.find(c) != std::string_view::npos) kept.push_back(c);
  return kept;
}

float TypedShapeSizeMm(std::string_view text, float unitFactor) {
  float v = unitFactor * LeadingSingle(KeepCharacters(text, "1234567890."));
  // A size above 10 resets to 4 rather than to 10: "12" mm gives 4, "2" cm (20 mm) gives 4, and
  // "0.5" gives 1.
  if (v > 10.0f) v = 4.0f;
  if (v < 1.0f) v = 1.0f;
  return v;
}

float TypedShapeGapMm(std::string_view text, float unitFactor) {
  const float v = unitFactor * LeadingSingle(KeepCharacters(text, "1234567890.-"));
  // The gap must lie in (1, 5], or else it becomes 1: "3" gives 3, while "6" and "-2" both give 1.
  return (v <= 1.0f || v > 5.0f) ? 1.0f : v;
}

// Each step skips continuation bytes (10xxxxxx), so a two-byte character counts once, and a count
// of 0 gives empty text.
std::string FirstCharacters(std::string_view utf8, int count) {
  std::size_t at = 0;
  for (int n = 0; n < count && at < utf8.size(); ++n) {
    ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
  }
  return std::string(utf8.substr(0, at));
}

// At 96 dpi this gives about 3.78 pixels per millimetre.
float ScreenPixelsPerMm(double screenDpi) { return static_cast<float>(screenDpi / 25.4); }

// Turns box text back into millimetres for storage: "2.5" in cm stores 25.
std::string BoxSettingText(std::string_view boxText, float unitFactor) {
  return platform::PlainNumber(unitFactor * LeadingSingle(boxText));
}

} // namespace pattern
