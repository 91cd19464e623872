#include "shell/settings/settings_file_loaders.h"

#include <vector>

#include "image/curves/tone_curves.h"
#include "platform/ini_file.h"
#include "platform/number_forms.h"

namespace shell {
namespace {

constexpr int kValueChars = 59;  // white-toner keys, margins, paper
constexpr int kCurveChars = 119; // the curve texts

// A missing key gives `fallback`; a key that is there gives its text, even
// when that is empty.
std::string Read(const std::filesystem::path& file, std::string_view section, std::string_view key,
                 std::string_view fallback, int maxChars = kValueChars) {
  platform::IniRead r = platform::IniReadValue(file, section, key, maxChars);
  return r.found ? std::move(r.value) : std::string(fallback);
}

// Sentinel `keep`: the current value stays.
std::uint8_t ByteOrKeep(const std::filesystem::path& file, std::string_view key, std::string_view fallback,
                        std::string_view keep, int current, std::uint8_t (*toByte)(double) = LowByte) {
  const std::string text = Read(file, "Active", key, fallback);
  return text == keep ? LowByte(current) : toByte(platform::LeadingNumber(text));
}

} // namespace

int WriteSettingsFile(const std::filesystem::path& file, const SettingsSnapshot& s) {
  std::vector<platform::IniEdit> v = {
      {"Active", "White Mask %", s.whiteMaskLabel},
      {"Active", "Display", platform::PlainNumber(s.displayWhite ? 1 : 0)},
      {"Active", "TonerOn", platform::PlainNumber(s.printWhite ? 1 : 0)},
      {"Active", "TonerSave", platform::PlainNumber(s.thresholdOn ? 1 : 0)},
      {"Active", "TonerPercent", s.thresholdLabel},
      {"Active", "Right Margin", s.rightMargin},
      {"Active", "Left Margin", s.leftMargin},
      {"Active", "Bottom Margin", s.bottomMargin},
      {"Active", "Top Margin", s.topMargin},
      // A custom paper may be named "Matte", quotes and all: the name goes
      // in quotes of its own, so the file names that paper and no other.
      {"Active", "PaperSize", platform::IniValueReadingBackAs(s.paperSize)},
  };
  // The order not in use keeps its built-in curves.
  if (s.whiteFirst) {
    v.push_back({"WYMC", "Profile", s.curvesText});
    v.push_back({"CYMW", "Profile", std::string(image::kWhiteLastCurvesText)});
  } else {
    v.push_back({"CYMW", "Profile", s.curvesText});
    v.push_back({"WYMC", "Profile", std::string(image::kWhiteFirstCurvesText)});
  }
  return platform::IniWriteValues(file, v);
}

void ReadWhiteSettings(const std::filesystem::path& file, const WhiteControlsNow& now, StartupSettings& record) {
  record.whiteDensityPercent = ByteOrKeep(file, "White Mask %", "40", "60", now.densityPosition, PercentByte);
  record.displayWhite = ByteOrKeep(file, "Display", "5", "5", now.displayWhite ? 1 : 0);
  record.printWhite = ByteOrKeep(file, "TonerOn", "5", "5", now.printWhite ? 1 : 0);
  record.thresholdOn = ByteOrKeep(file, "TonerSave", "5", "5", now.thresholdOn ? 1 : 0);
  record.whiteThresholdPercent = PercentByte(platform::LeadingNumber(Read(file, "Active", "TonerPercent", " 50")));
}

std::optional<FileMargins> ReadFileMargins(const std::filesystem::path& file) {
  FileMargins m;
  m.right = Read(file, "Active", "Right Margin", "60");
  if (m.right == "60") return std::nullopt;
  m.left = Read(file, "Active", "Left Margin", "60");
  m.bottom = Read(file, "Active", "Bottom Margin", "60");
  m.top = Read(file, "Active", "Top Margin", "60");
  // An empty line (a file saved where the margins could not be stored)
  // stands for the default, as it would once stored.
  m.right = MarginTextOrDefault("Right Margin", std::move(m.right));
  m.left = MarginTextOrDefault("Left Margin", std::move(m.left));
  m.bottom = MarginTextOrDefault("Bottom Margin", std::move(m.bottom));
  m.top = MarginTextOrDefault("Top Margin", std::move(m.top));
  return m;
}

StoredMargins FileMarginsInPoints(const FileMargins& m) {
  return {MarginTextToPoints(m.top), MarginTextToPoints(m.left), MarginTextToPoints(m.right),
          MarginTextToPoints(m.bottom)};
}

FilePaperName ReadFilePaperSize(const std::filesystem::path& file) {
  return {Read(file, "Active", "PaperSize", "", platform::kIniMaxValueChars), Read(file, "Active", "PaperSize", ""),
          platform::IniReadValueAsWritten(file, "Active", "PaperSize").value};
}

// A file without the curve key of the order (one that holds only white
// settings) keeps the current curves: read as a default text, the key would
// map every ink to 0 and the print would lose its colours.
std::optional<std::string> ReadFileCurves(const std::filesystem::path& file, std::string_view tonerOrder) {
  std::string_view section;
  if (tonerOrder == "WL") section = "CYMW";
  else if (tonerOrder == "WF") section = "WYMC";
  else return std::nullopt;
  platform::IniRead r = platform::IniReadValue(file, section, "Profile", kCurveChars);
  if (!r.found) return std::nullopt;
  return std::move(r.value);
}

std::string RefusedSettingsText(const std::filesystem::path& file, const std::vector<std::string>& refused) {
  std::string text = "Some values of this settings file cannot be used:\n" + file.string() + "\n";
  for (const std::string& line : refused) text += "\n" + line;
  return text;
}

std::uint8_t UnitCodeOf(std::string_view unit) {
  if (unit == "C") return 1;
  if (unit == "I") return 2;
  return 0;
}

} // namespace shell
