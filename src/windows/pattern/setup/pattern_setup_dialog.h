// The Pattern Print Setup dialog: the shape grid that pattern printing lays
// over the image, its preview at real size, its settings in
// [RIP Patten Setup], and the print in pattern mode.
#pragma once

#include <functional>
#include <string_view>

#include "ui/types.h"

namespace pattern {

// Controls, numbered in creation order.
enum PatternSetupControl : int {
  MaskShapeLabel = 1,
  PatternShapeCombo,
  CanvasLabel,
  CanvasWidthEdit,
  CanvasXLabel,
  CanvasHeightEdit,
  ShapeSizeLabel,
  PatternHeightEdit,
  ShapeGapLabel,
  PatternGapEdit,
  CanvasUnitLabel,
  SizeUnitLabel,
  GapUnitLabel,
  PatternWidthEdit,
  ScreenLabel,
  DegreeLabel,
  PatternScreenCombo,
  PatternSetupGraphic,
  PatternHeightTrackbar,
  PatternWidthTrackbar,
  PatternGapTrackbar,
  PatternLinkButton,
  HeightLabel,
  WidthLabel,
  SaveShapeButton,
  DeleteShapesButton,
  PatternSetupPrintButton,
  PatternSaveSettingsButton,
  PatternExitButton,
  PatternSavedGlyph,
  InvertPatternCheck,
};

// User slot 1 of PatternLinkButton: 0 the width follows the height, 1 not.
constexpr int ShapeSizeUnlinkedSlot = 1;

// The saved-state glyph: settings saved, or changed since.
inline constexpr std::string_view kPatternSavedText = "\u2714";
inline constexpr std::string_view kPatternChangedText = "\u2718";

// The main window's Print command, run by the dialog's Print button.
using PatternPrintCommand = std::function<void(ui::Dialog mainDialog)>;

// `parent` is the main window: its page preview is redrawn from here, and
// `printCommand` prints from it with the pattern mode set on its Pattern
// Print button.
void ShowPatternSetupDialog(ui::Dialog parent, PatternPrintCommand printCommand);

// Draws the grid into PatternSetupGraphic at real size, with size, gap,
// shape and screen from the settings (fromSettings 1) or from the dialog's
// boxes (0, which also marks the settings as changed).
void DrawPatternPreview(ui::Dialog dialog, float unitFactor, int fromSettings);

} // namespace pattern
