// Everything a print separation reads from the main window and the INI,
// gathered once per build so that the engine itself only sees plain values.
#pragma once

#include <string>

namespace image {

enum class MediumClass { Other, Film, Foil };
enum class TonerOrder { WhiteLast, WhiteFirst };

struct SeparationSettings {
  // Slider values as the numbers at the start of their value labels
  // ("97%" -> 97; a label without a number counts 0).
  double whiteDensity = 0;   // d, White only Density, 0..100
  double whiteThreshold = 0; // t, Add White Threshold, 0..100
  double brightness = 0;     // b, -100..100
  double contrast = 0;       // c, -100..100

  bool thresholdOn = false;  // Threshold on: the white follows the lightness
  bool printWhite = false;   // white plane on
  bool printCmy = false;     // colour planes on
  bool blackRemoval = false; // black removal
  double blackFuzz = 0;      // fz, tolerance of the black removal

  MediumClass medium = MediumClass::Other;
  TonerOrder tonerOrder = TonerOrder::WhiteLast;
  bool rotate = false;       // the grid is read transposed
  bool patternMode = false;  // print only where the pattern mask allows
  int foilPercent = 88;      // toner of every ink on the hot-stamp foil
};

// The main window's values as the window holds them. The window fills this
// from its controls; ReadSeparationSettings turns it into the engine's
// settings and reads the two INI values that belong to a build.
struct SeparationControls {
  std::string whiteDensityLabel;   // WhiteDensityValueLabel text, e.g. "100%"
  std::string whiteThresholdLabel; // WhiteThresholdValueLabel
  std::string brightnessLabel;     // BrightnessValueLabel
  std::string contrastLabel;       // ContrastValueLabel
  bool thresholdOn = false;        // ThresholdOnCheck
  bool printWhite = false;         // PrintWhiteCheck
  bool printCmy = false;           // PrintCmyCheck
  bool blackRemoval = false;       // BlackRemovalCheck
  bool rotate = false;             // RotateCheck
  std::string mediaTypeText;       // selected text of MediaTypeCombo
  std::string foilMediaText;       // the hot-stamp foil medium's name (language text 198)
  int filmMediaFlag = 0;           // FilmMediaFlag, 1 for the film medium
  std::string printerModel;        // PrinterModel, e.g. "Pro8432WT"
  int patternPrintMode = 0;        // user slot of PatternPrintButton, 1 = pattern
};

// Labels are read by their leading number. [Active] "BLACK Removal Fuzzy" is
// read only with black removal on, [Active] "T_ORDER" only for a model
// containing "8432WT" (white first when it is exactly "WF").
SeparationSettings ReadSeparationSettings(const SeparationControls& controls);

} // namespace image
