// The default contents of the per-user INI file and the start-up record of
// white-toner settings and printer name.
#pragma once

#include <cstdint>
#include <string>

#include "shell/settings/recent_files.h"

namespace shell {

struct StartupSettings {
  float version = 0;
  std::string printerName; // at most 40 characters
  std::uint8_t unitCode = 0; // 0 mm, 1 cm, 2 inch (filled by the settings-file loaders)
  std::uint8_t whiteDensityPercent = 0;
  std::uint8_t displayWhite = 0;
  std::uint8_t printWhite = 0;
  std::uint8_t thresholdOn = 0;
  std::uint8_t whiteThresholdPercent = 0;
};

// Writes the twenty default values (a failure is not reported; the values
// are in force all the same) and sets the tone curves to their default text.
void WriteDefaultSettings();

void ReadStartupSettings(StartupSettings& settings, RecentFiles& recent);

// The printer last used as the start-up record holds it: [Active] "Printer"
// ("OKI C711WT" when missing), at most 40 characters.
std::string StoredPrinterName();

// A number read for a byte field: rounded, low byte kept.
std::uint8_t LowByte(double value);
// A number read for a slider percentage: rounded and held to 0..100, so the
// label, the slider and what the separations read never disagree.
std::uint8_t PercentByte(double value);

} // namespace shell
