// Paper sizes: the built-in table, the items of the paper list, the stored
// margins and the printable area they leave.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct PaperSizeEntry {
  std::string_view key; // compared with the first six characters of the trimmed item text
  int widthPt = 0;
  int heightPt = 0;
  bool trayLock = false; // MultiPurpose Tray, tray list disabled
};

// In lookup order: the first entry whose key matches applies.
std::span<const PaperSizeEntry> PaperSizeTable();

// The key of a list item: its first six characters after trimming blanks.
std::string PaperKeyOf(std::string_view itemText);
// The table entry for an item text, or nullptr.
const PaperSizeEntry* FindPaperSize(std::string_view itemText);

// The built-in items of the paper list for a printer model, in list order.
std::vector<std::string> StandardPaperItems(std::string_view printerModel);
// Whether `name` (trimmed) is a built-in item of any printer's list: that
// name stands for the built-in paper, never for one of the user's own.
bool IsBuiltInPaperName(std::string_view name);

// The four [Active] margins in points (stored in hundredths, read / 100).
struct StoredMargins {
  float top = 0, left = 0, right = 0, bottom = 0;
};
// The margins in force: what the page, its preview, the print and a saved
// settings file all take.
StoredMargins ReadStoredMargins();
// A margin text read from a settings file: `text`, or the default of `key`
// ("Bottom Margin" or a side) when it is empty.
std::string MarginTextOrDefault(std::string_view key, std::string text);
// One stored margin text in points: its leading number / 100, single precision.
float MarginTextToPoints(std::string_view hundredths);
// "1296", "1296", "1296", "1307" (top, left, right, bottom).
void WriteDefaultMargins();
// Those default margins as the page counts them once stored.
StoredMargins DefaultMargins();
// Each side as 100 x its value in the plain number form with up to 15
// significant digits (leading blank kept); all four or none.
void WriteStoredMargins(const StoredMargins& m);

// Printable area = paper less the margins, into shell::Page().
void SetPrintableArea(const StoredMargins& m);

// Margins the page can be laid out with on a paper of that size: each one
// finite and not negative, and the printable width and height they leave
// (as SetPrintableArea counts them) above 0. Every place that takes margins
// from the user or a file asks this before they are stored.
bool AreUsableMargins(const StoredMargins& m, int paperWidthPt, int paperHeightPt);

// The margins in force leave no printable area on the paper a change would
// bring. The paper chosen is refused (the paper and margins held before
// stay); a paper that must change all the same (the one held before is
// gone) takes the default margins instead.
std::string RefusedPaperLine(std::string_view paper);
std::string DefaultMarginsOnPaperLine(std::string_view paper);

} // namespace shell
