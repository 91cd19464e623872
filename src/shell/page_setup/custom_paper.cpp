#include "shell/page_setup/custom_paper.h"

#include "platform/ini_file.h"
#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"

#include <cmath>
#include <map>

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

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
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
  return n > 100000 ? 100000 : static_cast<int>(n);
}

std::vector<std::string> ReadCustomPaperTexts() {
  // The section is read once: a count far above the records that are there
  // would otherwise read the whole file again for every missing record.
  std::map<std::string, std::string> byKey; // lower-cased key, first one wins as in a single read
  for (auto& [key, value] : platform::IniReadSection(UserIniFile(), kSection))
    byKey.emplace(LowerAscii(key), std::move(value));
  std::vector<std::string> texts;
  const int n = CustomPaperCount();
  for (int i = 1; i <= n; ++i) {
    const auto it = byKey.find(LowerAscii(KeyOf(i)));
    texts.push_back(it == byKey.end() ? std::string() : it->second);
  }
  return texts;
}

std::vector<std::string> CustomPaperNames(std::string_view printerModel) {
  std::vector<std::string> names;
  for (const std::string& text : ReadCustomPaperTexts()) {
    const CustomPaperRecord r = ParseCustomPaperRecord(text);
    if (CustomPaperSuitsModel(r.classCode, printerModel)) names.push_back(r.name);
  }
  return names;
}

void FillCustomPaperList(ui::Dialog dialog, int comboId, int& position, std::string_view printerModel) {
  for (const std::string& name : CustomPaperNames(printerModel)) {
    ui::insertItem(dialog, comboId, position - 1, name);
    ++position;
  }
}

std::optional<CustomPaperRecord> FindCustomPaper(std::string_view itemText) {
  const std::string_view wanted = Trim(itemText);
  if (wanted.empty()) return std::nullopt;
  for (const std::string& text : ReadCustomPaperTexts()) {
    if (Trim(FirstField(text)) == wanted) return ParseCustomPaperRecord(text);
  }
  return std::nullopt;
}

bool IsValidCustomPaperName(std::string_view name) {
  return !Trim(name).empty() && name.find_first_of("^\r\n") == std::string_view::npos;
}

void SaveCustomPaper(const CustomPaperRecord& r) {
  const int n = CustomPaperCount();
  WriteUserSetting(kSection, "Number", CountText(n + 1));
  WriteUserSetting(kSection, KeyOf(n + 1), FormatCustomPaperRecord(r));
}

bool DeleteCustomPaper(std::string_view name) {
  if (name.empty()) return false;
  const std::vector<std::string> texts = ReadCustomPaperTexts();
  std::vector<const std::string*> kept;
  for (const std::string& text : texts) {
    if (FirstField(text) != name) kept.push_back(&text);
  }
  if (kept.size() == texts.size()) return false;
  int k = 1;
  for (const std::string* text : kept) WriteUserSetting(kSection, KeyOf(k++), *text);
  for (int i = k; i <= static_cast<int>(texts.size()); ++i) WriteUserSetting(kSection, KeyOf(i), "");
  WriteUserSetting(kSection, "Number", CountText(static_cast<int>(kept.size())));
  return true;
}

} // namespace shell
