// Number forms that texts, INI values and the printer job are built from.
// Every routine here is locale-independent: the bytes never depend on the
// user's decimal separator.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Round to the nearest integer, exact halves to the even neighbour.
double RoundHalfEven(double value);
// The same in extended precision: a value just below a half must not become
// the half on its way through a double.
long double RoundHalfEvenExtended(long double value);
// RoundHalfEven, then clamp into 0..255.
std::uint8_t ClampToByte(double value);
// Clamp an integer into 0..255.
std::uint8_t ClampToByte(int value);

// Plain number form: one blank before a non-negative number, a minus sign
// otherwise; no decimal point for a whole number; no trailing zeros.
// Values below 1 are written without a leading zero (" .5", "-.25").
// Very large or small magnitudes use an exponent ("1E+08", " 1.5E-07").
std::string PlainNumber(float value);              // at most 7 significant digits
std::string PlainNumber(double value, int digits); // at most `digits` (1..17)
std::string PlainNumber(long long value);
inline std::string PlainNumber(int value) { return PlainNumber(static_cast<long long>(value)); }

// Picture masks such as "#.##", "###.##", "#.#%", "# #", "#.####" and masks
// with several numeric fields. Each '#' before the point is a digit position;
// the value is rounded (halves to even) to as many decimals as there are '#'
// after the point. The integer part is right-aligned in its positions (blank
// padded) and widened when it needs more; a value below 1 shows "0" before
// the point. Every other character is copied.
std::string MaskNumber(double value, std::string_view mask);
// Several fields, one value each in order: "###.## x ###.##", "# #".
std::string MaskNumbers(std::initializer_list<double> values, std::string_view mask);

// Leading-number reader: blanks skipped, optional sign, digits, optional
// fraction and exponent; reading stops at the first character that cannot
// continue the number. A text without a number reads as 0.
double LeadingNumber(std::string_view text);

// Upper-/lower-case of ASCII letters only (INI names, model texts).
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace platform
