/*
 * Builds the main window's controls from constant tables, one per panel, plus computed group
 * headings, a swatch column and a status bar. BuildMainWindowControls runs the panel builders in a
 * fixed order. Each builder adds its controls in table order through AddControl, which picks
 * either the language text or the fixed text and the ui call for the control's kind. Only the
 * preview's size depends on the layout, and every other position is fixed in the tables. The
 * tables and the swatch geometry are also handed out read-only through the span accessors.
 */
#include "windows/shell/window/main_window_controls.h"

#include <array>
#include <string>

#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "windows/shell/window/main_window_geometry.h"
#include "windows/shell/window/main_window_ids.h"
#include "ui/control_values.h"
#include "ui/controls.h"

namespace shell {

namespace {

using K = ControlKind;
// A textNumber of this value makes AddControl use the spec's fixedText instead of a language text.
constexpr int kFixed = -1;
// For typed counts: the left column's copies and the X and Y copy edits.
constexpr unsigned kNumberEdit = ui::DigitsOnly | ui::Sunken;
// For edits that only show computed values: DPI, zoom and total copies.
constexpr unsigned kShowEdit = ui::ReadOnly | ui::Sunken;

// Rects are {x, y, width, height}. AddControl passes only x and y for an Image, so the logo's zero
// size is never read and its size comes from bitmap 103.
const ControlSpec kLeftColumn[] = {
    {LogoImage, K::Image, kFixed, "", {8, 5, 0, 0}, 0, 103},
    {SubtitleLabel, K::Label, 29, "", {8, 64, 222, 20}, ui::Centre},
    {ProgressBar, K::ProgressBar, kFixed, "", {8, 80, 222, 20}},
    {StatusLabel, K::Label, 38, "", {5, 102, 232, 20}, ui::Centre},
    {PrinterCombo, K::Combo, kFixed, "", {9, 127, 222, 90}, ui::Sorted},
    {PrinterLabel, K::Label, 42, "", {12, 150, 208, 19}},
    {MediaTypeCombo, K::Combo, kFixed, "", {8, 177, 222, 400}, ui::Sorted},
    {MediaTypeLabel, K::Label, 44, "", {11, 200, 200, 19}},
    {PaperSizeCombo, K::Combo, kFixed, "", {8, 227, 222, 90}, ui::Sorted},
    {PaperSizeLabel, K::Label, 30, "", {11, 250, 200, 19}},
    {TrayCombo, K::Combo, kFixed, "", {8, 277, 222, 90}, ui::Sorted},
    {TrayLabel, K::Label, 43, "", {9, 300, 200, 19}},
    {CopiesEdit, K::Edit, kFixed, "1", {8, 325, 35, 20}, kNumberEdit},
    {CopiesSpinner, K::Spinner, kFixed, "", {44, 325, 15, 20}},
    {CopiesLabel, K::Label, 45, "", {64, 328, 96, 16}},
    {PrintButton, K::Button, 28, "", {8, 358, 222, 40}},
    {PatternPrintButton, K::Button, 241, "", {8, 403, 222, 30}},
};

// PreviewGraphic's width and height come from the layout.
const ControlSpec kWhiteGroup[] = {
    {DisplayWhiteCheck, K::CheckBox, 46, "", {257, 24, 140, 20}, ui::Disabled},
    {ThresholdOnCheck, K::CheckBox, 47, "", {257, 48, 140, 20}, ui::Disabled},
    {PrintWhiteCheck, K::CheckBox, 48, "", {256, 72, 140, 20}},
    {PrintCmyCheck, K::CheckBox, 49, "", {256, 96, 120, 20}},
    {PreviewGraphic, K::Drawing, kFixed, "", {698, 2, 0, 0}, ui::Sunken},
    {WhiteThresholdValueLabel, K::Label, kFixed, "60%", {631, 80, 37, 20}, ui::Centre},
    // Drawn over the size edits, which reach 3 pixels into them.
    {XSizeLabel, K::Label, 56, "", {256, 367, 62, 20}, ui::Centre | ui::OnTop},
    {YSizeLabel, K::Label, 57, "", {321, 367, 62, 20}, ui::Centre | ui::OnTop},
    {WhiteDensityTrackbar, K::Trackbar, kFixed, "", {400, 32, 232, 23}, ui::Disabled},
    {WhiteThresholdTrackbar, K::Trackbar, kFixed, "", {401, 76, 232, 23}, ui::Disabled},
    {WhiteDensityLabel, K::Label, 52, "", {407, 56, 221, 20}, ui::Centre},
    {WhiteThresholdLabel, K::Label, 54, "", {406, 100, 221, 20}, ui::Centre},
    {WhiteDensityValueLabel, K::Label, kFixed, "100%", {632, 35, 37, 20}, ui::Centre},
};

// The -100 scale label has ui::NoId and so no MainControl entry. The two reset buttons are
// ImageButtons using bitmaps 160 and 161.
const ControlSpec kImageGroup[] = {
    {MirrorCheck, K::CheckBox, 50, "", {256, 144, 120, 20}},
    {RotateCheck, K::CheckBox, 51, "", {256, 164, 120, 20}},
    {FlipCheck, K::CheckBox, 175, "", {256, 184, 120, 20}},
    {GuardAreaCheck, K::CheckBox, 264, "", {256, 204, 104, 20}},
    {BackgroundRemovalCheck, K::CheckBox, 125, "", {256, 224, 163, 20}},
    {BlackRemovalCheck, K::CheckBox, 266, "", {256, 244, 163, 20}},
    {PatternPreviewCheck, K::CheckBox, 265, "", {256, 264, 163, 20}},
    {BrightnessTrackbar, K::Trackbar, kFixed, "", {444, 169, 185, 25}},
    {ContrastTrackbar, K::Trackbar, kFixed, "", {444, 211, 185, 28}, ui::TicksTop},
    {ScaleMaxLabel, K::Label, kFixed, "100%", {589, 199, 40, 20}},
    {BrightnessLabel, K::Label, 55, "", {507, 199, 60, 20}, ui::Centre},
    {ui::NoId, K::Label, kFixed, "-100", {445, 199, 40, 20}},
    {BrightnessResetButton, K::ImageButton, kFixed, "", {420, 166, 20, 20}, 0, 160},
    {ContrastResetButton, K::ImageButton, kFixed, "", {420, 222, 20, 20}, 0, 161},
    {BrightnessValueLabel, K::Label, kFixed, "100%", {634, 175, 35, 20}},
    {ContrastValueLabel, K::Label, kFixed, "100%", {634, 225, 35, 20}},
    {ContrastLabel, K::Label, 249, "", {507, 249, 60, 20}, ui::Centre},
};

// The frame comes last and spans x 591 to 661 and y 288 to 378. It encloses the nine option
// buttons, which lie within x 600 to 660 and y 299 to 377.
const ControlSpec kAlignGroup[] = {
    {DpiLabel, K::Label, 58, "", {255, 405, 30, 20}, ui::Right},
    {DpiEdit, K::Edit, kFixed, "0", {290, 401, 50, 23}, kShowEdit},
    {ZoomSpinner, K::Spinner, kFixed, "", {460, 396, 17, 33}},
    {ZoomEdit, K::Edit, kFixed, "100.0%", {408, 401, 50, 23}, kShowEdit},
    {ui::NoId, K::Label, 59, "", {356, 404, 50, 20}, ui::Right},
    {XCopyEdit, K::Edit, kFixed, "1", {254, 298, 40, 23}, kNumberEdit},
    {XCopySpinner, K::Spinner, kFixed, "", {294, 300, 15, 20}},
    {YCopyEdit, K::Edit, kFixed, "1", {322, 298, 40, 23}, kNumberEdit},
    {XSizeEdit, K::Edit, kFixed, "0", {256, 347, 60, 23}, ui::Sunken},
    {YSizeEdit, K::Edit, kFixed, "0", {324, 347, 60, 23}, ui::Sunken},
    {UnitLabel, K::Label, kFixed, "mm", {392, 349, 44, 20}},
    {YCopySpinner, K::Spinner, kFixed, "", {362, 300, 15, 20}},
    {TotalCopiesEdit, K::Edit, kFixed, "1", {388, 298, 50, 23}, kShowEdit},
    {XCopyLabel, K::Label, 60, "", {252, 328, 62, 20}, ui::Centre},
    {YCopyLabel, K::Label, 61, "", {323, 328, 62, 20}, ui::Centre},
    {TotalCopiesLabel, K::Label, 62, "", {385, 328, 56, 20}, ui::Centre},
    {AutoTileCheck, K::CheckBox, 63, "", {447, 298, 141, 20}, ui::MultiLine},
    {OptimalLayoutCheck, K::CheckBox, 263, "", {448, 321, 110, 20}},
    {FitToPageButton, K::Button, 64, "", {493, 396, 162, 31}},
    // The centre starts the group; the rest follow in this order.
    {AlignCentreOption, K::Option, kFixed, "", {620, 327, 20, 20}, ui::GroupStart},
    {AlignTopLeftOption, K::Option, kFixed, "", {600, 299, 20, 20}},
    {AlignTopRightOption, K::Option, kFixed, "", {640, 299, 20, 20}},
    {AlignTopCentreOption, K::Option, kFixed, "", {620, 299, 20, 20}},
    {AlignMiddleRightOption, K::Option, kFixed, "", {640, 327, 20, 20}},
    {AlignMiddleLeftOption, K::Option, kFixed, "", {600, 327, 20, 20}},
    {AlignBottomCentreOption, K::Option, kFixed, "", {620, 357, 20, 20}},
    {AlignBottomRightOption, K::Option, kFixed, "", {640, 357, 20, 20}},
    {AlignBottomLeftOption, K::Option, kFixed, "", {600, 357, 20, 20}},
    {ui::NoId, K::Frame, kFixed, "", {591, 288, 70, 90}},
};

// Holds the three control ids of a heading, its language text number, and the tops of its label
// and its lines. In the three headings the lines sit 6 or 7 pixels below the label's top.
struct HeadingSpec {
  int leftLine, label, rightLine;
  int textNumber;
  int labelY, lineY;
};

constexpr HeadingSpec kWhiteHeading{WhiteHeadingLeftLine, WhiteHeadingLabel, WhiteHeadingRightLine, 260, 7, 14};
constexpr HeadingSpec kImageHeading{ImageHeadingLeftLine, ImageHeadingLabel, ImageHeadingRightLine, 261, 129, 135};
constexpr HeadingSpec kAlignHeading{AlignHeadingLeftLine, AlignHeadingLabel, AlignHeadingRightLine, 262, 278, 285};

// Gives the PreviewBackgroundIndex of each swatch row, top to bottom: 1 and 2, then 16 down to 3,
// then 17 at the bottom. Row r gets button SwatchButton(entry r), so row 2 is button 1416.
constexpr std::array<int, 17> kSwatchIndexes = {1, 2, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 17};

// Creates one control by kind. Frame ignores flags. Progress bars, combos, spinners, drawings and
// trackbars ignore the text, and only Image and ImageButton read the bitmap number.
void AddControl(ui::Dialog d, const ControlSpec& c) {
  // A negative textNumber selects fixedText. For example, CopiesEdit with kFixed and "1" starts
  // out showing 1.
  const std::string text = c.textNumber >= 0 ? Text(c.textNumber) : std::string(c.fixedText);
  switch (c.kind) {
  case K::Image: ui::addImage(d, c.id, c.rect.x, c.rect.y, resources::Bitmap(c.bitmap)); break;
  case K::Label: ui::addLabel(d, c.id, text, c.rect, c.flags); break;
  case K::ProgressBar: ui::addProgressBar(d, c.id, c.rect, c.flags); break;
  case K::Combo: ui::addComboBox(d, c.id, c.rect, c.flags); break;
  case K::Edit: ui::addEdit(d, c.id, text, c.rect, c.flags); break;
  case K::Spinner: ui::addSpinner(d, c.id, c.rect, c.flags); break;
  case K::Button: ui::addButton(d, c.id, text, c.rect, c.flags); break;
  case K::ImageButton: ui::addImageButton(d, c.id, resources::Bitmap(c.bitmap), c.rect, c.flags); break;
  case K::CheckBox: ui::addCheckBox(d, c.id, text, c.rect, c.flags); break;
  case K::Option: ui::addOptionButton(d, c.id, text, c.rect, c.flags); break;
  case K::Drawing: ui::addDrawing(d, c.id, c.rect, c.flags); break;
  case K::Trackbar: ui::addTrackbar(d, c.id, c.rect, c.flags); break;
  case K::Frame: ui::addFrame(d, c.id, text, c.rect); break;
  }
}

// Controls join the window in the order of the table.
void AddControls(ui::Dialog d, std::span<const ControlSpec> table) {
  for (const auto& c : table) AddControl(d, c);
}

// Lays one heading across the 412 pixels from kHeadingLeft: left line, centred label, right line.
// A 10-character text gives a 70-wide label and two 171-wide lines, so the label starts at x 426
// and the right line at 496. A text wider than 412 pixels gets zero-wide lines.
void AddHeading(ui::Dialog d, const HeadingSpec& h) {
  const std::string& text = Text(h.textNumber);
  const HeadingRule r = ComputeHeadingRule(text);
  ui::addLine(d, h.leftLine, {kHeadingLeft, h.lineY, r.sideWidth, 2});
  ui::addLabel(d, h.label, text, {r.labelX, h.labelY, r.labelWidth, 16}, ui::Centre);
  ui::addLine(d, h.rightLine, {r.rightLineX, h.lineY, r.sideWidth, 2});
}

void BuildLeftColumn(ui::Dialog d) { AddControls(d, kLeftColumn); }

void BuildWhiteGroup(ui::Dialog d, const MainWindowLayout& layout) {
  // Each spec is copied, so the preview can take the layout's size without changing the constant
  // table. With the default layout the preview is 310 x 438 at x 698, y 2.
  for (ControlSpec c : kWhiteGroup) {
    if (c.id == PreviewGraphic) c.rect = {c.rect.x, c.rect.y, layout.previewWidth, layout.previewHeight};
    AddControl(d, c);
  }
  // File drops are enabled only once the preview exists. Here the heading follows the group's
  // controls, while the image and align groups add their headings first.
  ui::acceptFileDrops(d, PreviewGraphic, true);
  AddHeading(d, kWhiteHeading);
}

void BuildImageGroup(ui::Dialog d) {
  AddHeading(d, kImageHeading);
  AddControls(d, kImageGroup);
}

void BuildAlignGroup(ui::Dialog d) {
  AddHeading(d, kAlignHeading);
  AddControls(d, kAlignGroup);
}

// Adds one image button per row, using bitmap 138 - row and the rect from SwatchRect. Row 0, for
// example, is button 1401 with bitmap 138 at y 4.
void BuildSwatchColumn(ui::Dialog d) {
  for (int row = 0; row < static_cast<int>(kSwatchIndexes.size()); ++row)
    ui::addImageButton(d, SwatchButton(kSwatchIndexes[row]), resources::Bitmap(SwatchBitmap(row)),
                       SwatchRect(row));
}

void BuildStatusBar(ui::Dialog d) {
  ui::addStatusBar(d, StatusBar);
  ui::setStatusParts(d, StatusBar, {900, -1});
}

} // namespace

// Read-only views of the static tables that stay valid for the whole run. WhiteGroupControls gives
// the preview's table rect {698, 2, 0, 0}, not the layout size that BuildWhiteGroup applies.
std::span<const ControlSpec> LeftColumnControls() { return kLeftColumn; }
std::span<const ControlSpec> WhiteGroupControls() { return kWhiteGroup; }
std::span<const ControlSpec> ImageGroupControls() { return kImageGroup; }
std::span<const ControlSpec> AlignGroupControls() { return kAlignGroup; }
std::span<const int> SwatchIndexes() { return kSwatchIndexes; }
// Row 0 gives 138, and the last row, 16, gives 122.
int SwatchBitmap(int row) { return 138 - row; }

// Rows are 21 pixels apart from y 4, in a 20-wide column at x 672. Each is 20 tall except the
// last, row 16 at y 340, which is 50 tall.
ui::Rect SwatchRect(int row) {
  const bool last = row == static_cast<int>(kSwatchIndexes.size()) - 1;
  return {672, 4 + 21 * row, 20, last ? 50 : 20};
}

// Of the layout, only previewWidth and previewHeight are read.
void BuildMainWindowControls(ui::Dialog d, const MainWindowLayout& layout) {
  BuildLeftColumn(d);
  BuildWhiteGroup(d, layout);
  BuildImageGroup(d);
  BuildAlignGroup(d);
  BuildSwatchColumn(d);
  BuildStatusBar(d);
  // Set after building, because ProgressBar exists only once BuildLeftColumn has run.
  ui::setBarColour(d, ProgressBar, ui::rgb(255, 0, 0));
}

} // namespace shell
