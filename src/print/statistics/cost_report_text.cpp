/*
 * Builds the two cost texts from plain values: the report by placeholder substitution, the
 * clipboard sentence by concatenation with a localised date. ReplaceAll does the substitution.
 * FormatDatePicture and DatePart write dates in the d/M/y picture language, with NameOr supplying
 * English names where none are given. CaptionFileName and TrimBlanks shape the file and paper
 * parts.
 */
#include "print/statistics/cost_report_text.h"

#include <array>
#include <climits>
#include <cstdio>
#include <utility>

#include "platform/number_forms.h"

namespace print {
namespace {

using Replacement = std::pair<std::string_view, std::string>;

constexpr std::string_view kCostMask = "##.##";
constexpr std::string_view kCrLf = "\r\n";

// Replaces every placeholder in one pass over `text`, so that what a value
// brings in is never taken for a placeholder itself.
template <std::size_t N>
std::string ReplaceAll(std::string_view text, const std::array<Replacement, N>& replacements) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    bool replaced = false;
    for (const Replacement& r : replacements) {
      // Replacements are tried in array order and the first that matches at position i is used; an
      // unmatched byte is copied unchanged.
      if (text.substr(i, r.first.size()) == r.first) {
        out += r.second;
        i += r.first.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(text[i++]);
  }
  return out;
}

std::string TrimBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // Only spaces are trimmed: "  A4 " becomes "A4", an all-blank text "".
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::string Spaced(std::string_view value) { return " " + std::string(value) + " "; }

constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};

std::string TwoDigits(int n) {
  char buf[16];
  // %02d pads 5 to "05"; 16 bytes hold any int, so nothing is cut.
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string NameOr(const std::string& given, const char* english, std::size_t length) {
  // A given name is used as it is; only the English fallback is cut, to three letters for short
  // forms ("Wednesday" to "Wed").
  return given.empty() ? std::string(english).substr(0, length) : given;
}

// One run of the same picture letter ("dddd", "MM", "yyyy").
std::string DatePart(char letter, std::size_t count, const std::tm& date, const DateNames& names) {
  const int day = date.tm_mday, month = date.tm_mon, year = date.tm_year + 1900;
  // A weekday or month outside its range still prints as digits, but its name forms give the empty
  // text.
  const bool knownDay = date.tm_wday >= 0 && date.tm_wday < 7, knownMonth = month >= 0 && month < 12;
  switch (letter) {
    case 'd':
      if (count == 1) return std::to_string(day);
      if (count == 2) return TwoDigits(day);
      if (!knownDay) return {};
      return count == 3 ? NameOr(names.shortDays[date.tm_wday], kDayNames[date.tm_wday], 3)
                        : NameOr(names.days[date.tm_wday], kDayNames[date.tm_wday], std::string::npos);
    case 'M':
      if (count == 1) return std::to_string(month + 1);
      if (count == 2) return TwoDigits(month + 1);
      if (!knownMonth) return {};
      return count == 3 ? NameOr(names.shortMonths[month], kMonthNames[month], 3)
                        : NameOr(names.months[month], kMonthNames[month], std::string::npos);
    default: // 'y'
      // The +100 keeps a negative year's remainder in 0..99; 2005 gives "5" for y and "05" for yy,
      // and three or more letters give the full year.
      if (count == 1) return std::to_string(((year % 100) + 100) % 100);
      if (count == 2) return TwoDigits(((year % 100) + 100) % 100);
      return std::to_string(year);
  }
}

} // namespace

std::string CostReportText(std::string_view reportText, std::string_view copiesText, const CostReportValues& v) {
  const std::string currency = Spaced(v.currency);
  // Both spellings of the currency placeholder take the same text.
  std::string text = ReplaceAll<5>(reportText, {{{"\\printer\\", Spaced(v.printerModel)},
                                                 {"\\pagesize\\", Spaced(TrimBlanks(v.paperText))},
                                                 {"\\calc\\", Spaced(platform::MaskNumber(v.total, kCostMask))},
                                                 {"\\currancy\\", currency},
                                                 {"\\Currancy\\", currency}}});
  if (v.copies > 1) {
    text += kCrLf;
    text += ReplaceAll<1>(copiesText, {{{"\\numcopy\\", Spaced(platform::PlainNumber(v.copies))}}});
    // The float total is widened to double before it is multiplied by the copies.
    text += " " + platform::MaskNumber(static_cast<double>(v.total) * v.copies, kCostMask) + " " + v.currency + ".";
  }
  return text;
}

std::string StatisticsOptionLine(std::string_view option) {
  // Halves round to even: "2.5" gives 2 and its line, "3.5" gives 4 and the empty text.
  switch (WholeCount(option)) {
    case 1: return "The Current setting is Statistics only";
    case 2: return "The Current setting is Print && Statistics";
    case 3: return "The Current setting is Print only";
    default: return {};
  }
}

int WholeCount(std::string_view text) {
  const double n = platform::RoundHalfEven(platform::LeadingNumber(text));
  // Clamping first keeps an out-of-range double from being converted to int, which C++ leaves
  // undefined.
  if (n >= INT_MAX) return INT_MAX;
  if (n <= INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

std::string CaptionFileName(std::string_view caption) {
  std::string path;
  for (std::size_t i = 0; i < caption.size();) {
    // Example: "Viewer - C:\pics\cat.bmp" becomes "Viewer\C:\pics\cat.bmp", whose last part
    // "cat.bmp" is returned; a caption with neither " - " nor a backslash comes back whole.
    if (caption.substr(i, 3) == " - ") {
      path.push_back('\\');
      i += 3;
    } else {
      path.push_back(caption[i++]);
    }
  }
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CostClipboardText(const CostClipboardValues& v) {
  const bool own = !v.longDatePicture.empty();
  // The user's picture goes with the user's names; the default picture gets an empty DateNames and
  // so English names, giving "March 7, 2024" once its weekday is removed.
  const std::string picture = own ? v.longDatePicture : std::string(kDefaultLongDatePicture);
  std::string text = "File \"" + CaptionFileName(v.caption) + "\" printed at " + TrimBlanks(v.paperText) + " on " +
                     FormatDatePicture(WithoutLeadingWeekday(picture), v.now, own ? v.dateNames : DateNames{}) + " " + TwoDigits(v.now.tm_hour) + ":" +
                     TwoDigits(v.now.tm_min) + " would cost approximately" + platform::MaskNumber(v.cost, kCostMask) +
                     " " + v.currency + " per print";
  if (v.copies > 1) {
    text += ".";
    text += kCrLf;
    text += "For" + platform::PlainNumber(v.copies) + " copies the overall cost is " +
            platform::MaskNumber(v.cost * v.copies, kCostMask) + " " + v.currency;
  }
  return text + " plus the transfer paper.";
}

std::string WithoutLeadingWeekday(std::string_view picture) {
  if (picture.substr(0, 4) != "dddd") return std::string(picture);
  picture.remove_prefix(4);
  // ", " is tried before "," so it is removed whole; only one separator goes, so "dddd d MMMM"
  // becomes "d MMMM".
  for (std::string_view separator : {", ", " ,", ",", " "}) {
    if (picture.substr(0, separator.size()) == separator) {
      picture.remove_prefix(separator.size());
      break;
    }
  }
  return std::string(picture);
}

std::string FormatDatePicture(std::string_view picture, const std::tm& date, const DateNames& names) {
  std::string out;
  std::size_t i = 0;
  while (i < picture.size()) {
    const char c = picture[i];
    if (c == '\'') {
      // Quoted text is copied without its quotes; a quote never closed runs to the end, and "''"
      // adds nothing.
      const std::size_t close = picture.find('\'', i + 1);
      const std::size_t end = close == std::string_view::npos ? picture.size() : close;
      out += picture.substr(i + 1, end - i - 1);
      i = end == picture.size() ? end : end + 1;
    } else if (c == 'd' || c == 'M' || c == 'y') {
      std::size_t count = 0;
      while (i < picture.size() && picture[i] == c) ++count, ++i;
      out += DatePart(c, count, date, names);
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

} // namespace print
