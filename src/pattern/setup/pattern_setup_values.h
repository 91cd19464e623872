// The numbers behind the Pattern Print Setup dialog's boxes and sliders:
// display units, the texts the boxes show, the slider mappings and the
// limits applied when a value is typed. Plain values in and out, so they are
// checked without a window. Every setting holds millimetres; the boxes show
// the display unit.
#pragma once

#include <string>
#include <string_view>

namespace pattern {

// Millimetres per display unit from [Active] "Unit": 1 for "M", 10 for "C",
// 25.4 for "I", tested in that order with the later match winning. A value
// naming no unit keeps millimetres.
float PatternUnitFactor(std::string_view unit);

// The unit text beside the boxes: "mm", "cm" or "inch".
std::string PatternUnitText(float unitFactor);

// The canvas boxes: the A4 page in the display unit.
struct CanvasTexts {
  std::string unit;
  std::string width;
  std::string height;
};
CanvasTexts PatternCanvasTexts(int paperWidthPt, int paperHeightPt, float unitFactor);

// A size box showing `mm`: "##.#" in millimetres, "##.##" in the other units.
// `wide` asks for "##.##" in every unit (a slider stepped by line or page).
std::string SizeBoxText(float mm, float unitFactor, bool wide = false);
// The gap box at opening: "##.#" in millimetres, "##.##" else.
std::string GapBoxText(float mm, float unitFactor);
// The gap box after its slider moved or Enter: "#.#" in millimetres, "#.##" else.
std::string GapStepText(float mm, float unitFactor);

// Slider positions (0 to 100) to millimetres: sizes 1 to 9, gap 1 to 5.
float SizeFromSlider(int position);
float GapFromSlider(int position);
// Positions from millimetres: at opening 10 x mm for all three; after Enter
// 12.5 x (mm - 1) for the sizes and 20 x mm for the gap.
int SliderAtOpening(float mm);
int SizeSliderAfterEnter(float mm);
int GapSliderAfterEnter(float mm);

// The text with every character outside `allowed` removed.
std::string KeepCharacters(std::string_view text, std::string_view allowed);

// A size typed into a box and confirmed with Enter, in millimetres: only
// digits and "." count; above 10 becomes 4, below 1 becomes 1.
float TypedShapeSizeMm(std::string_view text, float unitFactor);
// A typed gap: digits, "." and "-" count; not above 1, or above 5, becomes 1.
float TypedShapeGapMm(std::string_view text, float unitFactor);

// The first `count` characters of a UTF-8 text (never half a character).
std::string FirstCharacters(std::string_view utf8, int count);

// Pixels per millimetre on a screen of `screenDpi` pixels per inch, where
// the previews show shapes at their real size.
float ScreenPixelsPerMm(double screenDpi);

// The setting written from a box: unit factor x the box's number, plain form.
std::string BoxSettingText(std::string_view boxText, float unitFactor);

} // namespace pattern
