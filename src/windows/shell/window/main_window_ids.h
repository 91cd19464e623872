// Control ids of the main window. Every subsystem reads and writes the main
// window's controls through these ids (the window is the shared state).
#pragma once

namespace shell {

enum MainControl : int {
  // Left column
  LogoImage = 1001,
  SubtitleLabel,
  ProgressBar,
  StatusLabel,
  PrinterCombo,
  PrinterLabel,
  MediaTypeCombo,
  MediaTypeLabel,
  PaperSizeCombo,
  PaperSizeLabel,
  TrayCombo,
  TrayLabel,
  CopiesEdit,
  CopiesSpinner,
  CopiesLabel,
  PrintButton,
  PatternPrintButton,
  // White controls group
  DisplayWhiteCheck = 1101,
  ThresholdOnCheck,
  PrintWhiteCheck,
  PrintCmyCheck,
  PreviewGraphic,
  WhiteThresholdValueLabel,
  XSizeLabel,
  YSizeLabel,
  WhiteDensityTrackbar,
  WhiteThresholdTrackbar,
  WhiteDensityLabel,
  WhiteThresholdLabel,
  WhiteDensityValueLabel,
  WhiteHeadingLeftLine,
  WhiteHeadingLabel,
  WhiteHeadingRightLine,
  // Image controls group
  ImageHeadingLeftLine = 1201,
  ImageHeadingLabel,
  ImageHeadingRightLine,
  MirrorCheck,
  RotateCheck,
  FlipCheck,
  GuardAreaCheck,
  BackgroundRemovalCheck,
  BlackRemovalCheck,
  PatternPreviewCheck,
  BrightnessTrackbar,
  ContrastTrackbar,
  ScaleMaxLabel,
  BrightnessLabel,
  BrightnessResetButton,
  ContrastResetButton,
  BrightnessValueLabel,
  ContrastValueLabel,
  ContrastLabel,
  // Align controls group
  AlignHeadingLeftLine = 1301,
  AlignHeadingLabel,
  AlignHeadingRightLine,
  DpiLabel,
  DpiEdit,
  ZoomSpinner,
  ZoomEdit,
  XCopyEdit,
  XCopySpinner,
  YCopyEdit,
  XSizeEdit,
  YSizeEdit,
  UnitLabel,
  YCopySpinner,
  TotalCopiesEdit,
  XCopyLabel,
  YCopyLabel,
  TotalCopiesLabel,
  AutoTileCheck,
  OptimalLayoutCheck,
  FitToPageButton,
  AlignCentreOption,
  AlignTopLeftOption,
  AlignTopRightOption,
  AlignTopCentreOption,
  AlignMiddleRightOption,
  AlignMiddleLeftOption,
  AlignBottomCentreOption,
  AlignBottomRightOption,
  AlignBottomLeftOption,
  // Colour swatches: Swatch1Button .. Swatch17Button are SwatchButtonBase + index
  SwatchButtonBase = 1400,
  // Created only for some printers
  FaceUpExitCheck = 1501,
  StatusBar,
};

// Window user slots of the main window and its controls (1 to 8).
enum MainSlot : int {
  TileGapXPtSlot = 2,              // MainDialog
  TileGapYPtSlot = 3,              // MainDialog
  BackgroundRemovalRequestedSlot = 4, // MainDialog
  PreviewBackgroundIndexSlot = 5,  // MainDialog
  PreviewOldProcSlot = 6,          // MainDialog
  ImageOffsetXPtSlot = 7,          // MainDialog
  ImageOffsetYPtSlot = 8,          // MainDialog
  FilmMediaFlagSlot = 1,           // BackgroundRemovalCheck
  ImageOpaqueFlagSlot = 8,         // BackgroundRemovalCheck
  PatternPrintModeSlot = 1,        // PatternPrintButton
  MediaTextNumberSlot = 5,         // MediaTypeCombo
  AlignmentCodeSlot = 1,           // AlignCentreOption
  PrinterFamilySlot = 1,           // PrintButton
  AppliedCountSlot = 1,            // XCopyEdit, YCopyEdit: the count in force (drawn untyped, or entered)
  MarginsReplacedFlagSlot = 1,     // StatusBar
};

inline int SwatchButton(int index) { return SwatchButtonBase + index; }

} // namespace shell
