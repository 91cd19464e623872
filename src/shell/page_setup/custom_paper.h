// The user's own paper sizes: [Papers] "Number" and "Custom1".."Custom<n>",
// each "name^W^H^class^T^L^R^B", and the list of them a printer can take.
#pragma once

#include "shell/page_setup/paper_sizes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct CustomPaperRecord {
  std::string name;
  double widthPt = 0, heightPt = 0;
  std::string classCode; // "0", "5" or "9" (compared as text)
  double top = 0, left = 0, right = 0, bottom = 0;
  bool operator==(const CustomPaperRecord&) const = default;
};

// Margins measured by the custom dialog's margins run (0 until the first).
struct CustomMargins {
  float top = 0, left = 0, right = 0, bottom = 0;
};
CustomMargins& CustomPaperMargins();

// "0" below 612.29 points, "5" below 842, "9" otherwise.
std::string PaperClassCode(double widthPt);
// The stored text of a record.
std::string FormatCustomPaperRecord(const CustomPaperRecord& r);
// The fields of a stored text (missing fields read as empty / 0).
CustomPaperRecord ParseCustomPaperRecord(std::string_view text);

// Whether a record of class `classCode` is listed for the printer model.
bool CustomPaperSuitsModel(std::string_view classCode, std::string_view printerModel);

// [Papers] in key order. The list reads at most this many records, whatever
// "Number" says.
constexpr int kMostCustomPapers = 100000;
int CustomPaperCount();
std::vector<std::string> ReadCustomPaperTexts();
// A name stands for one paper: the last record whose name (trimmed) equals
// it. Saves replace that record; only files of earlier versions hold a name
// twice, and there the later record is the paper saved last.

// The names (field 1) of the records names stand for, each once, in key
// order, where the record suits the model.
std::vector<std::string> CustomPaperNames(std::string_view printerModel);

// The record `itemText` (trimmed) stands for, matched as a whole name.
std::optional<CustomPaperRecord> FindCustomPaper(std::string_view itemText);

// A name the record format can carry: not empty after trimming, without "^",
// CR or LF.
bool IsValidCustomPaperName(std::string_view name);
// The message shown when a paper is to be saved under the name of a
// built-in item (IsBuiltInPaperName): that name stands for the built-in
// paper, so such a record could never be chosen.
std::string BuiltInPaperNameText(std::string_view name);

// The largest paper any printer class takes (the widest and the tallest
// limit of the custom paper dialog): a stored size beyond it, below one
// whole point or not finite (a hand-edited file) is refused.
constexpr double kLargestCustomWidthPt = 929.99;
constexpr double kLargestCustomHeightPt = 3744.4;
bool IsUsableCustomPaperSize(const CustomPaperRecord& r);
// The message shown when a chosen record's size is refused.
std::string UnusableCustomPaperText(std::string_view name);
// A record whose top margin is 0 carries no margins; the margins of one that
// does, in points as they would be stored (ask AreUsableMargins first: a
// record may hold a negative or an infinite one).
bool CarriesMargins(const CustomPaperRecord& r);
StoredMargins CustomPaperRecordMargins(const CustomPaperRecord& r);
// The message shown when a chosen record's margins are refused.
std::string UnusableCustomMarginsText(std::string_view name);

// A record has to read back whole within the INI reader's 254 characters:
// the longest name that leaves room for the other fields of `r`, and
// whether the name of `r` is within it.
int LongestCustomPaperName(const CustomPaperRecord& r);
bool CustomPaperNameFits(const CustomPaperRecord& r);

// A record under a name already stored replaces the record that name
// stands for, in its key.
// Any other record is appended ("Number" + 1). With "Number" already at the
// most the list reads, it goes to the first key the list reads that holds
// no paper ("Number" unchanged); false, and nothing written, when there is
// none.
bool SaveCustomPaper(const CustomPaperRecord& r);
// The message shown when a save is refused for that reason.
std::string CustomPaperListFullText();
// Drops every record named `name`; the rest close up in order. False when no
// record has that name (nothing written).
bool DeleteCustomPaper(std::string_view name);

} // namespace shell
