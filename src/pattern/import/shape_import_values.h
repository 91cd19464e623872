// The numbers behind the Shape Import Utility's boxes and sliders, and the
// folder it remembers, as plain values so they are checked without a window.
#pragma once

#include <string>
#include <string_view>

namespace pattern {

// The dialog's working values; every opening starts from these.
struct ShapeImportValues {
  float sizeXMm = 2, sizeYMm = 2; // the shape in the preview
  float gapMm = 1;                // preview gap between shapes
  float rowGap0 = 0, rowGap45 = 0; // ten times the record's row factors
  int screenAngle = 0;            // the angle whose factor is being set
  int zoomLevel = 0;              // 10 + the zoom slider; 0 until it moves
};

// Display unit of this dialog from [Active] "Unit": exactly "C" is
// centimetres and "I" inches; anything else is millimetres.
struct ImportUnit {
  float factor = 1;
  std::string text = "mm";
};
ImportUnit ImportUnitOf(std::string_view unit);

// Boxes: "##.####" for the gap at opening, "##.###" after the slider or
// Enter and for the row factors.
std::string ImportGapOpeningText(float mm, float unitFactor);
std::string ImportThreeDecimals(float value, float unitFactor);

float ImportGapFromSlider(int position);    // 0 to 2 mm
float ImportRowGapFromSlider(int position); // -5 to +5
int ImportZoomFromSlider(int position);     // 10 + position
int ImportGapSlider(float mm);              // 50 x gap
int ImportRowGapSlider(float factor);       // 10 x factor + 50

// Typed values confirmed with Enter: digits, "." and "-" count and the number
// is taken in the display unit. A gap not above 0 or above 2 becomes 1; a
// row factor above 5 or below -5 becomes 0. The factor read when the screen
// angle changes is taken as it stands.
float TypedImportGapMm(std::string_view text, float unitFactor);
float TypedRowGapFactor(std::string_view text, float unitFactor);
float RowGapFactorAsTyped(std::string_view text, float unitFactor);

// Whether rows spaced by this factor (ten times the record's) still move
// on: 1 + factor / 10 above 0. Rows at no or a negative spacing draw no
// shape at all, and the shape would print without toner.
bool RowGapFactorAccepted(float factor);
inline constexpr std::string_view kRowGapFactorRefused = "Row gap factor not accepted\r\nThe rows need a spacing above 0";

// Zoom of the preview: 2 x level / 10, a level of 0 counting as 10, kept in 1 to 20.
float ImportPreviewZoom(int zoomLevel);

// The name typed in the name box as stored: blanks at the ends removed and
// every other blank made "_".
std::string ImportShapeName(std::string_view typed);

// The message for a failed import, from the record's result code; "" for a
// record that was read (0 or more paths).
std::string ImportFailureText(int resultCode);

} // namespace pattern
