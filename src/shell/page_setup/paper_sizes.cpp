/*
 * Holds the built-in paper table and the paper list items, and reads and writes the four [Active]
 * margins, which are stored as text in hundredths of a point. Items are matched to the table by
 * their first six characters after trimming, while IsBuiltInPaperName compares whole trimmed names
 * against the fullest list. AreUsableMargins and SetPrintableArea subtract the margins in the same
 * float order, so margins that pass the check leave a printable area above zero.
 */
#include "shell/page_setup/paper_sizes.h"

#include "platform/number_forms.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_storage.h"

#include <array>
#include <cmath>

namespace shell {
namespace {

// Keys are compared for equality with a six character prefix, so "A4XL 216x420mm" finds "A4XL 2"
// and a plain "A4" finds only "A4"; the last field locks the tray.
constexpr std::array<PaperSizeEntry, 9> kPaperSizes = {{
    {"A3", 842, 1191, false},
    {"A4 SEF", 595, 842, false},
    {"A4", 595, 842, false},
    {"A4 S4", 595, 842, false},
    {"A5 SEF", 420, 595, false},
    {"Mug 90", 255, 695, false},
    {"A6 SEF", 297, 420, true},
    {"A4BC 2", 612, 907, true},
    {"A4XL 2", 612, 1191, true},
}};

// Strips spaces only; tabs and other blanks stay.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// These are substring tests, so any model name that contains one of the three counts as large
// format.
bool HasLargeFormat(std::string_view model) {
  return model.find("920WT") != std::string_view::npos || model.find("9420WT") != std::string_view::npos ||
         model.find("8432") != std::string_view::npos;
}

float MarginPt(std::string_view key) { return MarginTextToPoints(ReadUserSetting("Active", key)); }

// Hundredths of a point: "1296" reads as 12.96 and "1307" as 13.07.
constexpr std::string_view kDefaultSideText = "1296";
constexpr std::string_view kDefaultBottomText = "1307";

std::string MarginText(float pt) { return platform::PlainNumber(100.0 * static_cast<double>(pt), 15); }

} // namespace

std::span<const PaperSizeEntry> PaperSizeTable() { return kPaperSizes; }

std::string PaperKeyOf(std::string_view itemText) {
  const std::string_view t = Trim(itemText);
  // substr keeps a shorter name whole, so " A5 " gives "A5".
  return std::string(t.substr(0, 6));
}

const PaperSizeEntry* FindPaperSize(std::string_view itemText) {
  const std::string key = PaperKeyOf(itemText);
  for (const PaperSizeEntry& e : kPaperSizes) {
    if (e.key == key) return &e;
  }
  return nullptr;
}

// Large-format models add "A3" at the head and "A4 SEF" after "A4"; the other four items appear
// for every model.
std::vector<std::string> StandardPaperItems(std::string_view printerModel) {
  const bool large = HasLargeFormat(printerModel);
  std::vector<std::string> items;
  if (large) items.emplace_back("A3");
  items.emplace_back("A4XL 216x420mm");
  items.emplace_back("A4");
  if (large) items.emplace_back("A4 SEF");
  items.emplace_back("A5 SEF");
  items.emplace_back("A6 SEF");
  return items;
}

bool IsBuiltInPaperName(std::string_view name) {
  const std::string_view wanted = Trim(name);
  // "920WT" passes HasLargeFormat, so all six items are compared.
  for (const std::string& item : StandardPaperItems("920WT")) { // the longest list
    if (item == wanted) return true;
  }
  return false;
}

float MarginTextToPoints(std::string_view hundredths) {
  return static_cast<float>(platform::LeadingNumber(hundredths)) / 100.0f;
}

std::string MarginTextOrDefault(std::string_view key, std::string text) {
  if (!text.empty()) return text;
  // The key is compared without case, and any key other than the bottom one gets the side default.
  return std::string(platform::EqualsNoCase(key, "Bottom Margin") ? kDefaultBottomText : kDefaultSideText);
}

StoredMargins ReadStoredMargins() {
  // The argument order follows the StoredMargins fields: top, left, right, bottom.
  return {MarginPt("Top Margin"), MarginPt("Left Margin"), MarginPt("Right Margin"), MarginPt("Bottom Margin")};
}

// Four separate writes, unlike the single batch in WriteStoredMargins.
void WriteDefaultMargins() {
  WriteUserSetting("Active", "Top Margin", std::string(kDefaultSideText));
  WriteUserSetting("Active", "Left Margin", std::string(kDefaultSideText));
  WriteUserSetting("Active", "Right Margin", std::string(kDefaultSideText));
  WriteUserSetting("Active", "Bottom Margin", std::string(kDefaultBottomText));
}

StoredMargins DefaultMargins() {
  // Goes through the same conversion as stored text, so the values match what ReadStoredMargins
  // yields from the default texts.
  const float side = MarginTextToPoints(kDefaultSideText);
  return {side, side, side, MarginTextToPoints(kDefaultBottomText)};
}

void WriteStoredMargins(const StoredMargins& m) {
  const platform::IniEdit sides[] = {{"Active", "Top Margin", MarginText(m.top)},
                                     {"Active", "Left Margin", MarginText(m.left)},
                                     {"Active", "Right Margin", MarginText(m.right)},
                                     {"Active", "Bottom Margin", MarginText(m.bottom)}};
  // One call carries all four edits.
  WriteUserSettings(sides);
}

bool AreUsableMargins(const StoredMargins& m, int paperWidthPt, int paperHeightPt) {
  for (const float v : {m.top, m.left, m.right, m.bottom}) {
    // NaN and the infinities fail isfinite, and a negative side fails too.
    if (!std::isfinite(v) || v < 0) return false;
  }
  // For example, a paper 595 points wide with left 300 and right 295 leaves 0, which is refused.
  return static_cast<float>(paperWidthPt) - m.right - m.left > 0 &&
         static_cast<float>(paperHeightPt) - m.bottom - m.top > 0;
}

std::string RefusedPaperLine(std::string_view paper) {
  return "The margins leave no printable area on the paper \"" + std::string(paper) +
         "\": the current paper and margins are kept.";
}

std::string DefaultMarginsOnPaperLine(std::string_view paper) {
  return "The margins leave no printable area on the paper \"" + std::string(paper) +
         "\": the default margins are used.";
}

void SetPrintableArea(const StoredMargins& m) {
  PageGeometry& page = Page();
  page.printableWidthPt = static_cast<float>(page.paperWidthPt) - m.right - m.left;
  page.printableHeightPt = static_cast<float>(page.paperHeightPt) - m.bottom - m.top;
}

} // namespace shell
