// The numbers of the Shape Import Utility without a window.
#include <gtest/gtest.h>

#include "pattern/import/shape_import_values.h"

using namespace pattern;

TEST(ShapeImportValues, UnitIsTakenOnlyFromAnExactLetter) {
  EXPECT_EQ(ImportUnitOf("C").factor, 10.0f);
  EXPECT_EQ(ImportUnitOf("I").text, "inch");
  EXPECT_EQ(ImportUnitOf("M").text, "mm");
  EXPECT_EQ(ImportUnitOf("CM").factor, 1.0f);
  EXPECT_EQ(ImportUnitOf("").text, "mm");
}

TEST(ShapeImportValues, SlidersAndBoxes) {
  // The gap slider steps 0.02 mm, so 75 gives 1.5 and 1 mm sits at 50. The row gap runs -5 + 0.1
  // per step, so 70 gives 2 and 0 sits at 50.
  EXPECT_FLOAT_EQ(ImportGapFromSlider(75), 1.5f);
  // Three decimals with a leading blank; in cm, 1.5 mm reads 0.150.
  EXPECT_EQ(ImportThreeDecimals(ImportGapFromSlider(75), 1.0f), " 1.500");
  EXPECT_EQ(ImportThreeDecimals(ImportGapFromSlider(75), 10.0f), " 0.150");
  // The gap box's opening text carries four decimals.
  EXPECT_EQ(ImportGapOpeningText(1.0f, 1.0f), " 1.0000");
  EXPECT_FLOAT_EQ(ImportRowGapFromSlider(70), 2.0f);
  EXPECT_FLOAT_EQ(ImportRowGapFromSlider(0), -5.0f);
  EXPECT_EQ(ImportRowGapSlider(0.0f), 50);
  EXPECT_EQ(ImportRowGapSlider(-5.0f), 0);
  EXPECT_EQ(ImportGapSlider(1.0f), 50);
  EXPECT_EQ(ImportZoomFromSlider(40), 50);
}

TEST(ShapeImportValues, TypedValuesAreLimitedOnEnter) {
  // Out-of-range typed gaps become 1, as 3 and 0 do. Out-of-range row factors become 0, as 6 and
  // -5.1 do, while -5 is kept. RowGapFactorAsTyped applies no limit, so 9 stays 9.
  EXPECT_FLOAT_EQ(TypedImportGapMm("3", 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(TypedImportGapMm("0", 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(TypedImportGapMm("1.5", 1.0f), 1.5f);
  EXPECT_FLOAT_EQ(TypedImportGapMm("0.15", 10.0f), 1.5f);
  EXPECT_FLOAT_EQ(TypedRowGapFactor("6", 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(TypedRowGapFactor("-5", 1.0f), -5.0f);
  EXPECT_FLOAT_EQ(TypedRowGapFactor("-5.1", 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(TypedRowGapFactor("x2y", 1.0f), 2.0f);
  EXPECT_FLOAT_EQ(RowGapFactorAsTyped("9", 1.0f), 9.0f);
}

TEST(ShapeImportValues, ZoomRunsFromTwoToTwenty) {
  // 10 gives 2 and 100 gives 20. Slider values past either end are held at that end, so 0 gives 2
  // and 110 gives 20.
  EXPECT_FLOAT_EQ(ImportPreviewZoom(0), 2.0f);
  EXPECT_FLOAT_EQ(ImportPreviewZoom(10), 2.0f);
  EXPECT_FLOAT_EQ(ImportPreviewZoom(100), 20.0f);
  EXPECT_FLOAT_EQ(ImportPreviewZoom(110), 20.0f);
}

TEST(ShapeImportValues, TypedNames) {
  // Outer blanks are trimmed and each inner blank becomes an underscore, so two blanks give two
  // underscores. An all-blank name gives an empty string.
  EXPECT_EQ(ImportShapeName("  my  star "), "my__star");
  EXPECT_EQ(ImportShapeName("   "), "");
}

TEST(ShapeImportValues, FailureMessages) {
  // Only the codes -1, -3, -4 and -5 have a message, and the texts are compared character for
  // character, CRLF included. Other codes, zero and positive ones among them, give an empty
  // string.
  EXPECT_EQ(ImportFailureText(-1), "Conversion failed\r\nTo many nodes");
  EXPECT_EQ(ImportFailureText(-3), "Conversion failed\r\nUnexpected file");
  EXPECT_EQ(ImportFailureText(-4), "Conversion failed\r\nAI file greater than Ver 8");
  EXPECT_EQ(ImportFailureText(-5), "Conversion failed\r\nPDF Version of AI");
  EXPECT_EQ(ImportFailureText(0), "");
  EXPECT_EQ(ImportFailureText(3), "");
}
