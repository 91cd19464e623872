// The numbers of the Pattern Print Setup dialog without a window.
#include <gtest/gtest.h>

#include "pattern/setup/pattern_setup_values.h"

using namespace pattern;

// Factors are millimetres per displayed unit: 1 for mm, 10 for cm and 25.4 for inch.
// PatternUnitText maps a factor back to its unit name.
TEST(PatternSetupValues, UnitFactorFromTheUnitSetting) {
  EXPECT_EQ(PatternUnitFactor("M"), 1.0f);
  EXPECT_EQ(PatternUnitFactor("C"), 10.0f);
  EXPECT_EQ(PatternUnitFactor("I"), 25.4f);
  EXPECT_EQ(PatternUnitFactor("MI"), 25.4f); // a later match wins
  EXPECT_EQ(PatternUnitFactor(""), 1.0f);    // never a zero divisor
  EXPECT_EQ(PatternUnitText(25.4f), "inch");
}

// 595 by 842 is A4 in points. 595 / 72 * 25.4 gives 209.90 mm, shown with one decimal in mm and
// with two decimals in cm (20.99) and in inch (8.26).
TEST(PatternSetupValues, CanvasIsA4InEveryUnit) {
  const CanvasTexts mm = PatternCanvasTexts(595, 842, 1.0f);
  EXPECT_EQ(mm.unit, "mm");
  EXPECT_EQ(mm.width, " 209.9");
  EXPECT_EQ(mm.height, " 297.0");
  const CanvasTexts cm = PatternCanvasTexts(595, 842, 10.0f);
  EXPECT_EQ(cm.unit, "cm");
  EXPECT_EQ(cm.width, " 20.99");
  EXPECT_EQ(cm.height, " 29.70");
  const CanvasTexts in = PatternCanvasTexts(595, 842, 25.4f);
  EXPECT_EQ(in.unit, "inch");
  EXPECT_EQ(in.width, "  8.26");
  EXPECT_EQ(in.height, "  11.69");
}

// Size follows 1 + 0.08 per step, so 20 gives 2.6. Gap follows 1 + 0.04 per step, so 50 gives 3.0.
// The after-Enter mappings invert these: 4 mm gives (4 - 1) / 0.08 = 37.5, and 5 mm gives 100.
TEST(PatternSetupValues, SliderMappings) {
  EXPECT_FLOAT_EQ(SizeFromSlider(0), 1.0f);
  EXPECT_FLOAT_EQ(SizeFromSlider(100), 9.0f);
  EXPECT_FLOAT_EQ(SizeFromSlider(20), 2.6f);
  EXPECT_EQ(SizeBoxText(SizeFromSlider(20), 1.0f), " 2.6");
  // The third argument asks for two decimals instead of one.
  EXPECT_EQ(SizeBoxText(SizeFromSlider(20), 1.0f, true), " 2.60");
  EXPECT_FLOAT_EQ(GapFromSlider(100), 5.0f);
  EXPECT_EQ(GapStepText(GapFromSlider(50), 1.0f), "3.0");
  // The 3 mm gap shown in cm reads 0.30.
  EXPECT_EQ(GapStepText(GapFromSlider(50), 10.0f), "0.30");
  // On opening, the slider stands at ten times the stored value.
  EXPECT_EQ(SliderAtOpening(3.0f), 30);
  EXPECT_EQ(SliderAtOpening(2.0f), 20);
  EXPECT_EQ(SizeSliderAfterEnter(4.0f), 38); // 37.5 rounds to even
  EXPECT_EQ(SizeSliderAfterEnter(1.0f), 0);
  EXPECT_EQ(GapSliderAfterEnter(5.0f), 100);
}

// Typed text is converted to millimetres with the unit factor before limiting. "2" in cm is 20 mm,
// above both ranges, so the size falls back to 4 and the gap to 1. Letters around the digits are
// dropped, so "a3b" reads 3.
TEST(PatternSetupValues, TypedValuesAreLimitedOnEnter) {
  struct Case {
    const char* text;
    float unit;
    float size;
    float gap;
  };
  const Case cases[] = {
      {"12", 1, 4, 1},     {"0.5", 1, 1, 1}, {"6", 1, 6, 1},    {"5", 1, 5, 5},
      {"10", 1, 10, 1},    {"a3b", 1, 3, 3}, {"", 1, 1, 1},     {"-3", 1, 3, 1},
      {"0.3", 10, 3, 3},   {"2", 10, 4, 1},  {" 2.5mm", 1, 2.5f, 2.5f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(TypedShapeSizeMm(c.text, c.unit), c.size) << c.text << " unit " << c.unit;
    EXPECT_FLOAT_EQ(TypedShapeGapMm(c.text, c.unit), c.gap) << c.text << " unit " << c.unit;
  }
}

// Box texts are converted to millimetres and written with a leading blank for non-negative values
// and the minus sign for negative ones. "0.30" in cm becomes " 3".
TEST(PatternSetupValues, SettingsFromBoxesAreMillimetresInThePlainForm) {
  EXPECT_EQ(BoxSettingText(" 2.6", 1.0f), " 2.6");
  EXPECT_EQ(BoxSettingText("0.30", 10.0f), " 3");
  EXPECT_EQ(BoxSettingText("abc", 1.0f), " 0"); // saved as it stands
  EXPECT_EQ(BoxSettingText("-2", 1.0f), "-2");
}
