// Tone curves of the three colour inks: four control points per ink, a
// 256-entry lookup table per ink built from them, and the 48-digit
// hexadecimal text that carries them between runs and settings files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace image {

struct CurvePoint {
  std::int32_t x = 0; // input value 0..255
  std::int32_t y = 0; // output value 0..255
  bool operator==(const CurvePoint&) const = default;
};

// P0 (normally 0, 0) to P3 (normally x = 255); P1 and P2 shape the curve.
struct ToneCurve {
  std::array<CurvePoint, 4> p{};
  bool operator==(const ToneCurve&) const = default;
};

enum Ink : int { kCyan = 0, kMagenta = 1, kYellow = 2 };

// Cyan, magenta, yellow.
using ToneCurves = std::array<ToneCurve, 3>;

// Row per ink, indexed by the input value; each entry is the output value
// (readers take its low byte).
using ToneCurveRow = std::array<std::int32_t, 256>;
using ToneCurveTables = std::array<ToneCurveRow, 3>;

// The built-in curve texts.
inline constexpr std::string_view kWhiteLastCurvesText =
    "FFFDA5A557560000FFFDA5A557560000FFFDA5A557560000";
inline constexpr std::string_view kWhiteFirstCurvesText =
    "FFFDFAB584610000FFFDABCD66750000FFFDA2F7607D0000";

// The program's curves and the tables that printing and the preview read.
// Created at start-up and kept for the whole run.
struct ToneCurveState {
  ToneCurves curves{};
  ToneCurveTables tables{};
};

ToneCurveState& CurrentToneCurves();

// round(a + t * (b - a)) per coordinate, halves to even. t is single
// precision; the sum is formed in double.
CurvePoint InterpolatePoint(CurvePoint a, CurvePoint b, float t);

// De Casteljau with a rounded interpolation at every step: t = 0 gives a,
// t = 1 gives d. Tone curves are evaluated from P3 towards P0.
CurvePoint EvaluateBezier(CurvePoint a, CurvePoint b, CurvePoint c, CurvePoint d, float t);

// Samples each curve `samples + 1` times (t = i / samples), stores
// table[x] = y (later samples win) and fills every 0 entry from its left
// neighbour (entry 0 excepted). The tables use 1000 samples; the curve
// editor draws with 500.
void SampleCurveIntoRow(const ToneCurve& curve, int samples, ToneCurveRow& row);
void FillCurveGaps(ToneCurveRow& row);

ToneCurveTables BuildCurveTables(const ToneCurves& curves);
void BuildCurveTables(ToneCurveState& state); // rebuilds state.tables

// Per ink (cyan, magenta, yellow) P3.x P3.y P2.x P2.y P1.x P1.y P0.x P0.y,
// two upper-case hexadecimal digits each.
std::string FormatCurvesHex(const ToneCurves& curves);

// Field k is the two characters at 2k, 2k+1; its value is the number formed
// by its leading hexadecimal digits (either case), 0 when there are none or
// the text ends before it. Nothing else is checked.
ToneCurves ParseCurvesHex(std::string_view text);
// Whether `text` is a whole curve text: 48 hexadecimal digits (either case)
// and nothing else. The parser takes anything; a text cut short or with
// other characters would read as curves that map inks to 0.
bool IsCurvesHexText(std::string_view text);
void ParseCurvesHex(ToneCurveState& state, std::string_view text); // and rebuilds the tables

} // namespace image
