/*
 * Holds the default INI contents and reads the start-up record. WriteDefaultSettings writes the
 * whole table at once and then resets the tone curves. ReadStartupSettings reads each key with a
 * fallback of its own, turns the numbers into byte fields through LowByte or PercentByte, and
 * loads the recent-files list.
 */
#include "shell/settings/default_settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "image/curves/tone_curves.h"
#include "platform/ini_file.h"
#include "platform/number_forms.h"
#include "platform/text_encoding.h"
#include "shell/settings/settings_storage.h"

namespace shell {

namespace {

struct DefaultValue {
  const char* section;
  const char* key;
  const char* value;
};

// Values are stored as text, some with a leading blank; readers take them through LeadingNumber,
// which gives the same numbers.
const DefaultValue kDefaults[] = {
    {"INI_INF", "Version", "2.2"},
    {"Active", "Printer", "OKI C711wt QLM"},
    {"Active", "Tray", "AUTO"},
    {"Active", "PaperSize", "A4"},
    {"Active", "TraySwitch", " 0"},
    {"Active", "White Mask %", "100"},
    {"Active", "White Overlay %", "2"},
    {"Active", "Mirror", " 1"},
    {"Active", "Display", " 0"},
    {"Active", "TonerOn", " 1"},
    {"Active", "TonerSave", " 1"},
    {"Active", "TonerPercent", " 50"},
    {"Active", "JPEG Artifact", " 5"},
    {"Active", "ICM Profile Out", "OKC711P2.ICM"},
    {"Active", "ICM Profile In", "sRGB.icm"},
    {"Active", "Unit", "M"},
    {"Active", "MPT Offset", "0"},
    {"Active", "Tray1 Offset", "0"},
    {"Active", "T_ORDER", "WL"},
    {"KYMC", "Profile", "FFFDA5A557560000FFFDA5A557560000FFFDA5A557560000"},
};

// Reads a value with its own default for a missing key, at most 59 characters.
std::string ReadOr(const char* section, const char* key, const char* fallback) {
  // A key that exists but is empty gives its empty text, not the fallback.
  const auto r = ReadUserValue(section, key, 59);
  return r.found ? r.value : fallback;
}

} // namespace

// Non-finite values and values outside 32 bits give 0; otherwise the low eight bits are kept, so
// 257 gives 1 and -1 gives 255.
std::uint8_t LowByte(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = platform::RoundHalfEven(value);
  if (r < -2147483648.0 || r > 2147483647.0) return 0;
  return static_cast<std::uint8_t>(static_cast<std::int32_t>(r) & 0xFF);
}

// The clamp comes before rounding: 150 gives 100, -5 gives 0, 50.5 rounds half-even to 50, and
// infinities clamp to an end.
std::uint8_t PercentByte(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::uint8_t>(platform::RoundHalfEven(std::clamp(value, 0.0, 100.0)));
}

void WriteDefaultSettings() {
  std::vector<platform::IniEdit> values;
  for (const auto& d : kDefaults) values.push_back({d.section, d.key, d.value});
  WriteUserSettingsUnreported(values); // resolving the folder also creates it
  // Runs whether or not the write succeeded.
  image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteLastCurvesText);
}

std::string StoredPrinterName() {
  // The record holds 40 UTF-16 characters; a cut inside a character would
  // name another printer.
  return platform::CutToUtf16Units(ReadOr("Active", "Printer", "OKI C711WT"), 40);
}

void ReadStartupSettings(StartupSettings& s, RecentFiles& recent) {
  // Read with no fallback of its own, unlike the other keys.
  s.version = static_cast<float>(platform::LeadingNumber(ReadUserSetting("INI_INF", "Version")));
  s.whiteDensityPercent = PercentByte(platform::LeadingNumber(ReadOr("Active", "White Mask %", "100")));
  s.printerName = StoredPrinterName();
  s.displayWhite = LowByte(platform::LeadingNumber(ReadOr("Active", "Display", "0")));
  s.printWhite = LowByte(platform::LeadingNumber(ReadOr("Active", "TonerOn", "1")));
  s.thresholdOn = LowByte(platform::LeadingNumber(ReadOr("Active", "TonerSave", "1")));
  // The fallback keeps the table's leading blank.
  s.whiteThresholdPercent = PercentByte(platform::LeadingNumber(ReadOr("Active", "TonerPercent", " 50")));
  recent = ReadRecentFiles();
}

} // namespace shell
