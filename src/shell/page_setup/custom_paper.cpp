#include "shell/page_setup/custom_paper.h"

#include "platform/ini_file.h"
#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace shell {
namespace {

constexpr std::string_view kSection = "Papers";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string CountText(int n) { return std::string(Trim(platform::PlainNumber(n))); }

std::string KeyOf(int i) { return "Custom" + std::to_string(i); }

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t caret = text.find('^', start);
    fields.push_back(text.substr(start, caret == std::string_view::npos ? std::string_view::npos : caret - start));
    if (caret == std::string_view::npos) break;
    start = caret + 1;
  }
  return fields;
}

std::string_view FirstField(std::string_view text) { return text.substr(0, text.find('^')); }

// The record a name stands for, as a 1-based key number; 0 when none. That
// is the last record of the name: earlier versions appended a paper saved
// again under its name, so the later record is the newer paper.
int RecordNamed(const std::vector<std::string>& texts, std::string_view name) {
  const std::string_view wanted = Trim(name);
  for (std::size_t i = texts.size(); i > 0; --i) {
    if (Trim(FirstField(texts[i - 1])) == wanted) return static_cast<int>(i);
  }
  return 0;
}

// 7 for "custom7"; 0 for any other key (and for numbers no "Custom" key
// built by KeyOf could have: a leading zero, or too many digits).
int RecordNumberOf(std::string_view lowerKey) {
  constexpr std::string_view prefix = "custom";
  if (!lowerKey.starts_with(prefix)) return 0;
  const std::string_view digits = lowerKey.substr(prefix.size());
  if (digits.empty() || digits.size() > 9 || digits.front() == '0') return 0;
  int n = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Characters as the INI reader counts them when it cuts a value.
int CharCount(std::string_view text) {
  int n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

} // namespace

CustomMargins& CustomPaperMargins() {
  static CustomMargins margins;
  return margins;
}

std::string PaperClassCode(double widthPt) {
  if (widthPt < 612.29) return "0";
  if (widthPt < 842) return "5";
  return "9";
}

std::string FormatCustomPaperRecord(const CustomPaperRecord& r) {
  const std::string_view sizeMask = r.classCode == "9" ? "####.#####" : "#.#####";
  std::string out = r.name;
  for (const double v : {r.widthPt, r.heightPt}) out += "^" + platform::MaskNumber(v, sizeMask);
  out += "^" + r.classCode;
  for (const double v : {r.top, r.left, r.right, r.bottom}) out += "^" + platform::MaskNumber(v, "####.#####");
  return out;
}

CustomPaperRecord ParseCustomPaperRecord(std::string_view text) {
  const std::vector<std::string_view> f = SplitFields(text);
  const auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string_view{}; };
  const auto number = [&](std::size_t i) { return platform::LeadingNumber(field(i)); };
  CustomPaperRecord r;
  r.name = std::string(field(0));
  r.widthPt = number(1);
  r.heightPt = number(2);
  r.classCode = std::string(field(3));
  r.top = number(4);
  r.left = number(5);
  r.right = number(6);
  r.bottom = number(7);
  return r;
}

bool CustomPaperSuitsModel(std::string_view classCode, std::string_view printerModel) {
  if (printerModel.find("8432") != std::string_view::npos) return classCode < std::string_view("9");
  if (printerModel.find("920WT") != std::string_view::npos || printerModel.find("9420WT") != std::string_view::npos) {
    return true;
  }
  return classCode < std::string_view("5");
}

int CustomPaperCount() {
  const double n = platform::RoundHalfEven(platform::LeadingNumber(ReadUserSetting(kSection, "Number")));
  if (!(n > 0)) return 0;
  return n > kMostCustomPapers ? kMostCustomPapers : static_cast<int>(n);
}

// [Papers] is read once, not once per record; a "Number" beyond the last
// record key the section holds could only add empty records and is held to it.
std::vector<std::string> ReadCustomPaperTexts() {
  const auto pairs = ReadUserSection(kSection);
  std::unordered_map<std::string, const std::string*> byKey; // the first of each name, as a read finds it
  int lastKey = 0;
  for (const auto& [key, value] : pairs) {
    const std::string lower = platform::AsciiLower(key);
    byKey.emplace(lower, &value);
    lastKey = std::max(lastKey, RecordNumberOf(lower));
  }
  const int n = std::min(CustomPaperCount(), lastKey);
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const auto found = byKey.find("custom" + std::to_string(i));
    texts.push_back(found == byKey.end() ? std::string() : *found->second);
  }
  return texts;
}

std::vector<std::string> CustomPaperNames(std::string_view printerModel) {
  const std::vector<std::string> texts = ReadCustomPaperTexts();
  // Each name once, where the record it stands for is: an item for an
  // earlier record of the name would apply the later one all the same.
  std::unordered_map<std::string_view, std::size_t> lastOf;
  for (std::size_t i = 0; i < texts.size(); ++i) lastOf[Trim(FirstField(texts[i]))] = i;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (lastOf[Trim(FirstField(texts[i]))] != i) continue;
    const CustomPaperRecord r = ParseCustomPaperRecord(texts[i]);
    if (CustomPaperSuitsModel(r.classCode, printerModel)) names.push_back(r.name);
  }
  return names;
}

std::optional<CustomPaperRecord> FindCustomPaper(std::string_view itemText) {
  if (Trim(itemText).empty()) return std::nullopt;
  const std::vector<std::string> texts = ReadCustomPaperTexts();
  if (const int i = RecordNamed(texts, itemText)) return ParseCustomPaperRecord(texts[i - 1]);
  return std::nullopt;
}

bool IsValidCustomPaperName(std::string_view name) {
  return !Trim(name).empty() && name.find_first_of("^\r\n") == std::string_view::npos;
}

std::string BuiltInPaperNameText(std::string_view name) {
  return "\"" + std::string(Trim(name)) + "\" is the name of a built-in paper.\nPlease give your paper another name.";
}

bool SaveCustomPaper(const CustomPaperRecord& r) {
  // One name, one paper: the list, the page, a settings file and the job all
  // find a paper by its name, so a save under a name already stored
  // replaces the record that name stands for, where it stands.
  if (const int same = RecordNamed(ReadCustomPaperTexts(), r.name)) {
    WriteUserSetting(kSection, KeyOf(same), FormatCustomPaperRecord(r));
    return true;
  }
  const int n = CustomPaperCount();
  if (n < kMostCustomPapers) {
    WriteUserSetting(kSection, "Number", CountText(n + 1));
    WriteUserSetting(kSection, KeyOf(n + 1), FormatCustomPaperRecord(r));
    return true;
  }
  // A key past the most the list reads would never be listed, and the next
  // save would overwrite it.
  const std::vector<std::string> texts = ReadCustomPaperTexts();
  const auto hole = std::find(texts.begin(), texts.end(), std::string());
  const int slot = static_cast<int>(hole - texts.begin()) + 1;
  if (slot > kMostCustomPapers) return false;
  WriteUserSetting(kSection, KeyOf(slot), FormatCustomPaperRecord(r));
  return true;
}

std::string CustomPaperListFullText() {
  return "No more papers can be saved: the list holds " + CountText(kMostCustomPapers) +
         " papers.\nPlease delete a paper first.";
}

// The kept records, the emptied keys and "Number" go into the file in one
// write: rewriting it once per key made a delete quadratic.
bool DeleteCustomPaper(std::string_view name) {
  if (name.empty()) return false;
  const std::vector<std::string> texts = ReadCustomPaperTexts();
  std::vector<const std::string*> kept;
  for (const std::string& text : texts) {
    if (FirstField(text) != name) kept.push_back(&text);
  }
  if (kept.size() == texts.size()) return false;
  std::vector<platform::IniEdit> edits;
  edits.reserve(texts.size() + 1);
  int k = 1;
  for (const std::string* text : kept) edits.push_back({std::string(kSection), KeyOf(k++), *text});
  for (int i = k; i <= static_cast<int>(texts.size()); ++i) edits.push_back({std::string(kSection), KeyOf(i), ""});
  edits.push_back({std::string(kSection), "Number", CountText(static_cast<int>(kept.size()))});
  WriteUserSettings(edits);
  return true;
}

bool IsUsableCustomPaperSize(const CustomPaperRecord& r) {
  // The page takes whole points: a size that rounds to 0 is no paper either.
  return std::isfinite(r.widthPt) && std::isfinite(r.heightPt) && platform::RoundHalfEven(r.widthPt) >= 1 &&
         platform::RoundHalfEven(r.heightPt) >= 1 && r.widthPt <= kLargestCustomWidthPt &&
         r.heightPt <= kLargestCustomHeightPt;
}

std::string UnusableCustomPaperText(std::string_view name) {
  return "The stored size of the paper \"" + std::string(name) + "\" cannot be used.\nA4 is selected instead.";
}

bool CarriesMargins(const CustomPaperRecord& r) { return static_cast<float>(r.top) != 0; }

StoredMargins CustomPaperRecordMargins(const CustomPaperRecord& r) {
  return {static_cast<float>(r.top), static_cast<float>(r.left), static_cast<float>(r.right),
          static_cast<float>(r.bottom)};
}

std::string UnusableCustomMarginsText(std::string_view name) {
  return "The stored margins of the paper \"" + std::string(name) +
         "\" leave no printable area or are not valid.\nThey are not used.";
}

int LongestCustomPaperName(const CustomPaperRecord& r) {
  CustomPaperRecord rest = r;
  rest.name.clear();
  return platform::kIniMaxValueChars - CharCount(FormatCustomPaperRecord(rest));
}

bool CustomPaperNameFits(const CustomPaperRecord& r) { return CharCount(r.name) <= LongestCustomPaperName(r); }

} // namespace shell
