#include "image/curves/tone_curves.h"

#include <gtest/gtest.h>

namespace image {
namespace {

ToneCurve Curve(CurvePoint p0, CurvePoint p1, CurvePoint p2, CurvePoint p3) {
  ToneCurve curve;
  curve.p = {p0, p1, p2, p3};
  return curve;
}

TEST(ToneCurveText, WhiteLastDefaultParsesToItsPointsAndFormatsBack) {
  const ToneCurves curves = ParseCurvesHex(kWhiteLastCurvesText);
  const ToneCurve expected = Curve({0, 0}, {87, 86}, {165, 165}, {255, 253});
  for (const ToneCurve& curve : curves) EXPECT_EQ(curve, expected);
  EXPECT_EQ(FormatCurvesHex(curves), kWhiteLastCurvesText);
}

TEST(ToneCurveText, WhiteFirstDefaultKeepsThreeDifferentCurves) {
  const ToneCurves curves = ParseCurvesHex(kWhiteFirstCurvesText);
  EXPECT_EQ(curves[kCyan], Curve({0, 0}, {132, 97}, {250, 181}, {255, 253}));
  EXPECT_EQ(curves[kMagenta], Curve({0, 0}, {102, 117}, {171, 205}, {255, 253}));
  EXPECT_EQ(curves[kYellow], Curve({0, 0}, {96, 125}, {162, 247}, {255, 253}));
  EXPECT_EQ(FormatCurvesHex(curves), kWhiteFirstCurvesText);
}

TEST(ToneCurveText, ShortAndMalformedTextsReadZeroForWhatIsMissing) {
  // "a0": cyan P3.x = 0xA0 and nothing else.
  ToneCurves curves = ParseCurvesHex("a0");
  EXPECT_EQ(curves[kCyan].p[3], (CurvePoint{160, 0}));
  EXPECT_EQ(FormatCurvesHex(curves), "A0" + std::string(46, '0'));

  EXPECT_EQ(FormatCurvesHex(ParseCurvesHex("")), std::string(48, '0'));

  // Leading digits of a field count; a non-digit ends the field's number.
  curves = ParseCurvesHex("1GG1ff");
  EXPECT_EQ(curves[kCyan].p[3], (CurvePoint{1, 0}));
  EXPECT_EQ(curves[kCyan].p[2].x, 255);

  // A field cut by the end of the text keeps the digit that is there.
  EXPECT_EQ(ParseCurvesHex("FFF")[kCyan].p[3], (CurvePoint{255, 15}));

  // Lower case reads like upper case; text past 48 digits is ignored.
  const std::string lower = "fffda5a557560000fffda5a557560000fffda5a557560000ZZ";
  EXPECT_EQ(FormatCurvesHex(ParseCurvesHex(lower)), kWhiteLastCurvesText);
}

TEST(ToneCurveText, EmptyTextGivesATableOfZeros) {
  ToneCurveState state;
  ParseCurvesHex(state, "");
  for (const ToneCurveRow& row : state.tables) {
    for (std::int32_t entry : row) ASSERT_EQ(entry, 0);
  }
}

TEST(Bezier, EndpointsAndRoundingHalvesToEven) {
  const CurvePoint a{255, 253}, b{165, 165}, c{87, 86}, d{0, 0};
  EXPECT_EQ(EvaluateBezier(a, b, c, d, 0.0f), a);
  EXPECT_EQ(EvaluateBezier(a, b, c, d, 1.0f), d);
  // 0 + 0.5 * 5 = 2.5 -> 2; 0 + 0.5 * 7 = 3.5 -> 4.
  EXPECT_EQ(InterpolatePoint({0, 0}, {5, 7}, 0.5f), (CurvePoint{2, 4}));
  EXPECT_EQ(InterpolatePoint({10, 10}, {0, 0}, 0.25f), (CurvePoint{8, 8})); // 7.5 -> 8
}

TEST(CurveTables, WhiteLastDefaultTableValues) {
  const ToneCurveTables tables = BuildCurveTables(ParseCurvesHex(kWhiteLastCurvesText));
  const std::int32_t head[] = {0, 0, 0, 3, 3, 3, 6};
  for (int ink = 0; ink < 3; ++ink) {
    for (int i = 0; i < 7; ++i) EXPECT_EQ(tables[ink][i], head[i]) << "ink " << ink << " entry " << i;
    for (int i = 250; i <= 254; ++i) EXPECT_EQ(tables[ink][i], 250) << "entry " << i;
    EXPECT_EQ(tables[ink][255], 253);
  }
}

// The straight curve lands its samples on multiples of 3 (every rounding
// step moves all points alike) except at t = 0.5, where 127.5 and 212.5
// round to the even neighbours differently and the sample lands on 128.
// The table keeps the sample: entry 128 is 128, not 126.
TEST(CurveTables, StraightCurveGivesAStaircaseWithTheHalfwaySample) {
  ToneCurves curves{};
  curves.fill(Curve({0, 0}, {85, 85}, {170, 170}, {255, 255}));
  const ToneCurveTables tables = BuildCurveTables(curves);
  for (int i = 0; i < 256; ++i) {
    int expected = i / 3 * 3;
    if (i == 128) expected = 128;
    if (i == 255) expected = 255;
    EXPECT_EQ(tables[kCyan][i], expected) << "entry " << i;
  }
  EXPECT_EQ(EvaluateBezier({255, 255}, {170, 170}, {85, 85}, {0, 0}, 0.5f), (CurvePoint{128, 128}));
}

TEST(CurveTables, EachInkUsesItsOwnCurve) {
  const ToneCurves curves = ParseCurvesHex(kWhiteFirstCurvesText);
  const ToneCurveTables tables = BuildCurveTables(curves);
  EXPECT_NE(tables[kCyan], tables[kMagenta]);
  EXPECT_NE(tables[kMagenta], tables[kYellow]);
  for (int ink = 0; ink < 3; ++ink) {
    EXPECT_EQ(tables[ink][0], 0);
    // Later samples win: entry 255 holds the last sample whose x rounds to
    // 255, below P3.y when the curve runs steeply into its end.
    EXPECT_LE(tables[ink][255], 253);
    for (int i = 1; i < 256; ++i) EXPECT_GE(tables[ink][i], tables[ink][i - 1]);
  }
}

} // namespace
} // namespace image
