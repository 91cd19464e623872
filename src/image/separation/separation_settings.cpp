#include "image/separation/separation_settings.h"

#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"

namespace image {

// Copies the window's control values into plain settings, reading each label by its leading
// number. Two user settings are read only when their feature applies.
SeparationSettings ReadSeparationSettings(const SeparationControls& controls) {
  SeparationSettings settings;
  settings.whiteDensity = platform::LeadingNumber(controls.whiteDensityLabel);
  settings.whiteThreshold = platform::LeadingNumber(controls.whiteThresholdLabel);
  settings.brightness = platform::LeadingNumber(controls.brightnessLabel);
  settings.contrast = platform::LeadingNumber(controls.contrastLabel);
  settings.thresholdOn = controls.thresholdOn;
  settings.printWhite = controls.printWhite;
  settings.printCmy = controls.printCmy;
  settings.blackRemoval = controls.blackRemoval;
  if (settings.blackRemoval) {
    // Without black removal the fuzz stays 0. The raw INI number is clamped later by
    // ClampBlackFuzz when the constants are derived.
    settings.blackFuzz = platform::LeadingNumber(shell::ReadUserSetting("Active", "BLACK Removal Fuzzy"));
  }
  // The foil test is an exact text match; the film medium is flagged by
  // the media presets.
  if (controls.mediaTypeText == controls.foilMediaText) {
    // The foil match is checked first, so a foil selection wins even when the film flag is set.
    settings.medium = MediumClass::Foil;
  } else if (controls.filmMediaFlag == 1) {
    settings.medium = MediumClass::Film;
  }
  // A substring match: "Pro8432WT" qualifies. Any other T_ORDER text keeps white last.
  if (controls.printerModel.find("8432WT") != std::string::npos &&
      shell::ReadUserSetting("Active", "T_ORDER") == "WF") {
    settings.tonerOrder = TonerOrder::WhiteFirst;
  }
  settings.rotate = controls.rotate;
  // Any slot value other than 1 means a normal print. foilPercent is not set here and keeps its
  // default of 88.
  settings.patternMode = controls.patternPrintMode == 1;
  return settings;
}

} // namespace image
