/*
 * Converts numbers to and from text without depending on the locale. It rounds and clamps to
 * bytes, and builds BASIC-style plain numbers by taking the digits and exponent from std::to_chars
 * scientific output (ToDecimal) and then placing the point or writing an exponent (FormatDecimal).
 * Picture masks are handled by MaskNumbers: it scans the mask, copies literal characters and hands
 * each numeric field, with its next value, to FormatField, which uses std::to_chars fixed output.
 * LeadingNumber scans the longest number prefix and parses it with std::from_chars, and the case
 * helpers touch ASCII letters only.
 */
#include "platform/number_forms.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

double RoundHalfEven(double value) {
  // std::nearbyint follows the current rounding mode, which the program
  // never changes from round-to-nearest-even.
  return std::nearbyint(value);
}

long double RoundHalfEvenExtended(long double value) { return std::nearbyintl(value); }

std::uint8_t ClampToByte(double value) {
  // Every comparison with NaN is false, so without this check NaN would reach the cast below.
  if (std::isnan(value)) return 0;
  // Rounding comes before the clamp: 254.5 rounds to the even 254, while 254.6 becomes 255.
  const double r = RoundHalfEven(value);
  if (r <= 0) return 0;
  if (r >= 255) return 255;
  // Here r is a whole number from 1 to 254, so the cast is exact.
  return static_cast<std::uint8_t>(r);
}

std::uint8_t ClampToByte(int value) {
  return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

namespace {

// Digits and decimal exponent of a value rounded to `digits` significant
// digits, trailing zeros removed: 1296.5 -> ("12965", 3).
struct Decimal {
  bool negative = false;
  std::string digits;
  // The power of ten of the first digit, so the value is 0.d1d2... times 10^(exponent+1).
  int exponent = 0;
};

template <class T>
Decimal ToDecimal(T value, int digits) {
  char buf[64];
  // A precision of digits-1 after the point gives exactly `digits` significant digits: 0.00125
  // with 7 digits gives "1.250000e-03", which becomes ("125", -3).
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
  std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  Decimal d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  // Finite values always get an 'e' in scientific form, and Plain filters out NaN and infinities
  // before this point.
  const auto e = text.find('e');
  for (char ch : text.substr(0, e))
    if (ch != '.') d.digits.push_back(ch);
  // The exponent text carries its sign, such as "+03" or "-07", which atoi reads directly.
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Fixed notation between 1E-5 and 10^digits, exponent form outside, like
// the classic BASIC number-to-text conversion.
std::string FormatDecimal(const Decimal& d, int digits) {
  // The sign slot is a blank for a non-negative number and a minus sign otherwise.
  std::string out = d.negative ? "-" : " ";
  const int n = static_cast<int>(d.digits.size());
  // Exponent form applies from 10^digits up and below 1E-5. With 7 digits, 100000000 gives ("1",
  // 8), written " 1E+08", and 1.5E-07 gives ("15", -7), written " 1.5E-07".
  if (d.exponent >= digits || d.exponent < -5) {
    out += d.digits.substr(0, 1);
    if (n > 1) out += "." + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "E-" : "E+";
    // The exponent always has at least two digits.
    if (e < 10) out += '0';
    out += std::to_string(e);
  } else if (d.exponent < 0) {
    // With an exponent from -1 to -5, the zeros after the point number -exponent-1: ("25", -1)
    // gives ".25" and ("25", -2) gives ".025".
    out += "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  } else if (n <= d.exponent + 1) {
    // For a whole number, zeros fill the places up to the units digit: ("13", 3) gives "1300".
    out += d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - n), '0');
  } else {
    // The point falls after exponent+1 digits: ("12965", 3) gives "1296.5".
    out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
           d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
  }
  return out;
}

template <class T>
std::string Plain(T value, int digits) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : " Inf";
  // Both +0 and -0 compare equal to 0, so both are written " 0".
  if (value == 0) return " 0";
  return FormatDecimal(ToDecimal(value, digits), digits);
}

} // namespace

// The float overload of to_chars rounds in float precision, to 7 significant digits.
std::string PlainNumber(float value) { return Plain(value, 7); }

std::string PlainNumber(double value, int digits) {
  // The digit count is clamped to 1..17, and 17 digits are enough to tell any two doubles apart.
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;
  return Plain(value, digits);
}

std::string PlainNumber(long long value) {
  // Integers follow the same sign slot as Plain: a blank before a non-negative value.
  return (value < 0 ? "" : " ") + std::to_string(value);
}

namespace {

struct MaskField {
  int integerPositions = 0;
  int decimals = 0;
};

// One numeric field: value rounded to the field's decimals, the integer part
// right-aligned in its positions and widened when it needs more.
std::string FormatField(double value, const MaskField& field) {
  // The buffer has room for the 309 integer digits that fixed notation of the largest finite
  // double needs.
  char buf[400];
  // Infinities and NaN are printed as zero.
  if (!std::isfinite(value)) value = 0;
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, field.decimals);
  std::string text(buf, res.ptr);
  // A value that rounds to zero keeps no sign ("-0.00" would be odd).
  if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
  const auto point = text.find('.');
  // intLen counts a minus sign as a position, so -5 in a three-position field gives " -5".
  const int intLen = static_cast<int>(point == std::string::npos ? text.size() : point);
  // An integer part longer than its positions is left whole and widens the output.
  if (intLen < field.integerPositions) text.insert(0, static_cast<std::size_t>(field.integerPositions - intLen), ' ');
  return text;
}

} // namespace

std::string MaskNumbers(std::initializer_list<double> values, std::string_view mask) {
  std::string out;
  auto next = values.begin();
  std::size_t i = 0;
  while (i < mask.size()) {
    // A field starts at '#' or at a '.' directly followed by '#', so ".##" is a field with no
    // integer positions, while a lone '.', '%' or blank is copied.
    const bool fieldStart = mask[i] == '#' || (mask[i] == '.' && i + 1 < mask.size() && mask[i + 1] == '#');
    if (!fieldStart) {
      out.push_back(mask[i++]);
      continue;
    }
    MaskField field;
    while (i < mask.size() && mask[i] == '#') ++field.integerPositions, ++i;
    // The point is consumed only when a '#' follows it; otherwise it is copied as text on the next
    // pass.
    if (i + 1 < mask.size() && mask[i] == '.' && mask[i + 1] == '#') {
      ++i;
      while (i < mask.size() && mask[i] == '#') ++field.decimals, ++i;
    }
    // Once the values run out, each further field shows 0; values beyond the last field are
    // ignored. "# #" with {1, 2} gives "1 2".
    const double v = next != values.end() ? *next++ : 0.0;
    out += FormatField(v, field);
  }
  return out;
}

std::string MaskNumber(double value, std::string_view mask) { return MaskNumbers({value}, mask); }

double LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // start includes the sign, which is part of the text parsed later.
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  const std::size_t mantissaEnd = i;
  // Without a digit there is no number: "abc", "-" and "+.x" all read as 0.
  if (mantissaEnd - digitsStart == 0 || (mantissaEnd - digitsStart == 1 && text[digitsStart] == '.')) return 0;
  // The exponent is taken only when a digit follows it, so "12e" reads 12 and "3E+x" reads 3.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
      i = j;
    }
  }
  std::string_view number = text.substr(start, i - start);
  // std::from_chars does not accept a leading '+', but it does take '-'.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0;
  auto res = std::from_chars(number.data(), number.data() + number.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large for a double: saturate rather than read as 0.
    return (number.front() == '-') ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  }
  return res.ec == std::errc() ? value : 0;
}

// Bytes outside 'a'..'z', including those of UTF-8 sequences, are copied unchanged.
std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Texts of different length never match; equal-length texts are compared letter by letter after
  // upper-casing.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

} // namespace platform
