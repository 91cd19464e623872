// The texts of the cost report and the summary sentence it copies to the
// clipboard, built from plain values.
#pragma once

#include <array>
#include <ctime>
#include <string>
#include <string_view>

namespace print {

struct CostReportValues {
  std::string printerModel; // PrinterModel
  std::string paperText;    // the paper list's text, as it stands
  std::string currency;     // [Stats] "Currancy"
  float total = 0;          // cost per print
  int copies = 1;           // the copies field, rounded
};

// Text 287 with "\printer\", "\pagesize\", "\calc\" and "\currancy\" (or
// "\Currancy\") each replaced by its value between two blanks; with more
// than one copy, CR LF and text 288 with the total for all copies follow.
// The values are put in as they are: a value that looks like a placeholder
// is not replaced again.
std::string CostReportText(std::string_view reportText, std::string_view copiesText, const CostReportValues& values);

// The line naming the statistics option ([Stats] "Option", rounded): "" for
// a value other than 1, 2 or 3. "&&" shows as one ampersand in a label.
std::string StatisticsOptionLine(std::string_view option);

// A field's number rounded to a whole count (halves to even), kept inside
// the range of an int; a text without a number is 0.
int WholeCount(std::string_view text);

// The image file name in a caption "title - name": every " - " counts as a
// folder separator and the last part is the name.
std::string CaptionFileName(std::string_view caption);

// Day and month names of a date picture; an empty name is taken in English.
struct DateNames {
  std::array<std::string, 12> months, shortMonths; // January first
  std::array<std::string, 7> days, shortDays;      // Sunday first
};

struct CostClipboardValues {
  std::string caption;   // the main window's caption
  std::string paperText; // the paper list's text, as it stands
  std::string currency;
  double cost = 0;       // [Stats] "TCOST" read back
  int copies = 1;
  std::tm now{};         // local date and time
  std::string longDatePicture; // the user's; "" for the default long date picture
  DateNames dateNames;         // the names the user's picture goes with
};

// "File "name" printed at A4 on March 7, 2024 09:05 would cost
// approximately 0.06 Euro per print plus the transfer paper."
std::string CostClipboardText(const CostClipboardValues& values);

// The long date picture used when the desktop gives none.
inline constexpr std::string_view kDefaultLongDatePicture = "dddd, MMMM d, yyyy";

// A long date picture without its leading full weekday ("dddd") and the
// ", ", " ,", "," or blank after it.
std::string WithoutLeadingWeekday(std::string_view picture);

// A date written by a picture of d, dd, ddd, dddd, M, MM, MMM, MMMM, y, yy,
// yyyy and quoted text ('...'), with the given names (English where empty).
std::string FormatDatePicture(std::string_view picture, const std::tm& date, const DateNames& names = {});

} // namespace print
