#include "image/curves/tone_curves.h"

#include <cmath>

namespace image {
namespace {

// std::nearbyint rounds exact halves to the even neighbour under the default
// rounding mode, which the program never changes.
std::int32_t RoundToInt(double value) { return static_cast<std::int32_t>(std::nearbyint(value)); }

int HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// The value of the leading hexadecimal digits of a field of up to two
// characters; a field cut short by the end of the text keeps what is there.
std::int32_t ReadHexField(std::string_view text, std::size_t k) {
  std::int32_t value = 0;
  for (std::size_t pos = 2 * k; pos < 2 * k + 2 && pos < text.size(); ++pos) {
    const int digit = HexDigitValue(text[pos]);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

void AppendHexByte(std::string& out, std::int32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const unsigned byte = static_cast<unsigned>(value) & 0xFFu;
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xFu];
}

} // namespace

ToneCurveState& CurrentToneCurves() {
  static ToneCurveState state;
  return state;
}

CurvePoint InterpolatePoint(CurvePoint a, CurvePoint b, float t) {
  const double td = t;
  return {RoundToInt(a.x + td * (b.x - a.x)), RoundToInt(a.y + td * (b.y - a.y))};
}

CurvePoint EvaluateBezier(CurvePoint a, CurvePoint b, CurvePoint c, CurvePoint d, float t) {
  const CurvePoint ab = InterpolatePoint(a, b, t);
  const CurvePoint bc = InterpolatePoint(b, c, t);
  const CurvePoint cd = InterpolatePoint(c, d, t);
  const CurvePoint abc = InterpolatePoint(ab, bc, t);
  const CurvePoint bcd = InterpolatePoint(bc, cd, t);
  return InterpolatePoint(abc, bcd, t);
}

void SampleCurveIntoRow(const ToneCurve& curve, int samples, ToneCurveRow& row) {
  for (int i = 0; i <= samples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(samples);
    const CurvePoint point = EvaluateBezier(curve.p[3], curve.p[2], curve.p[1], curve.p[0], t);
    // Control points are kept in 0..255, so the curve stays inside the
    // square; the check only guards against a point set from outside.
    if (point.x >= 0 && point.x <= 255) row[static_cast<std::size_t>(point.x)] = point.y;
  }
}

void FillCurveGaps(ToneCurveRow& row) {
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (row[i] == 0) row[i] = row[i - 1];
  }
}

ToneCurveTables BuildCurveTables(const ToneCurves& curves) {
  ToneCurveTables tables{};
  for (std::size_t ink = 0; ink < curves.size(); ++ink) {
    SampleCurveIntoRow(curves[ink], 1000, tables[ink]);
  }
  // Gap filling works per row, so filling row by row gives the same result
  // as filling column by column across the rows.
  for (ToneCurveRow& row : tables) FillCurveGaps(row);
  return tables;
}

void BuildCurveTables(ToneCurveState& state) { state.tables = BuildCurveTables(state.curves); }

std::string FormatCurvesHex(const ToneCurves& curves) {
  std::string text;
  text.reserve(48);
  for (const ToneCurve& curve : curves) {
    for (int point = 3; point >= 0; --point) {
      AppendHexByte(text, curve.p[static_cast<std::size_t>(point)].x);
      AppendHexByte(text, curve.p[static_cast<std::size_t>(point)].y);
    }
  }
  return text;
}

ToneCurves ParseCurvesHex(std::string_view text) {
  ToneCurves curves{};
  std::size_t field = 0;
  for (ToneCurve& curve : curves) {
    for (int point = 3; point >= 0; --point) {
      curve.p[static_cast<std::size_t>(point)].x = ReadHexField(text, field++);
      curve.p[static_cast<std::size_t>(point)].y = ReadHexField(text, field++);
    }
  }
  return curves;
}

bool IsCurvesHexText(std::string_view text) {
  constexpr std::size_t kDigits = 48;
  if (text.size() != kDigits) return false;
  for (const char c : text) {
    if (HexDigitValue(c) < 0) return false;
  }
  return true;
}

void ParseCurvesHex(ToneCurveState& state, std::string_view text) {
  state.curves = ParseCurvesHex(text);
  BuildCurveTables(state);
}

} // namespace image
