// ShowPatternSetupDialog: builds the Pattern Print Setup dialog from its
// control table, fills it from [RIP Patten Setup] and runs it modally.
#include "windows/pattern/setup/pattern_setup_dialog.h"
#include "windows/pattern/setup/pattern_setup_session.h"

#include "image/grids/image_state.h"
#include "pattern/library/shape_record.h"
#include "pattern/mask/pattern_mask.h"
#include "pattern/setup/pattern_setup_values.h"
#include "platform/number_forms.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/pattern/library/shape_library_commands.h"

#include <array>
#include <string>
#include <utility>

namespace pattern {
namespace {

// The section name must match the one the Shape Import Utility writes its Gap under, since both
// read and write the same keys.
constexpr const char* kSection = "RIP Patten Setup";
constexpr int kCaptionText = 240;

using ui::ControlKind;

// The dialog's controls in creation order.
constexpr std::array<ui::ControlRow, 31> kControls = {{
    {ControlKind::RightLabel, MaskShapeLabel, 242, {11, 38, 107, 20}},
    {ControlKind::ComboBox, PatternShapeCombo, -1, {122, 35, 168, 120}, ui::Sorted | ui::Editable},
    {ControlKind::RightLabel, CanvasLabel, 243, {10, 11, 81, 20}},
    {ControlKind::Edit, CanvasWidthEdit, -1, {98, 8, 68, 20}, ui::Disabled},
    {ControlKind::Label, CanvasXLabel, -1, {173, 11, 15, 15}, 0, "X"},
    {ControlKind::Edit, CanvasHeightEdit, -1, {187, 8, 68, 20}, ui::Disabled},
    {ControlKind::RightLabel, ShapeSizeLabel, 244, {7, 90, 95, 20}},
    {ControlKind::Edit, PatternHeightEdit, -1, {108, 87, 55, 20}},
    {ControlKind::RightLabel, ShapeGapLabel, 245, {35, 166, 135, 20}},
    {ControlKind::Edit, PatternGapEdit, -1, {176, 164, 74, 20}},
    {ControlKind::Label, CanvasUnitLabel, -1, {261, 10, 27, 20}, 0, "mm"},
    {ControlKind::Label, SizeUnitLabel, -1, {261, 88, 27, 20}, 0, "mm"},
    {ControlKind::Label, GapUnitLabel, -1, {261, 167, 27, 20}, 0, ">>"},
    {ControlKind::Edit, PatternWidthEdit, -1, {202, 87, 56, 20}},
    {ControlKind::RightLabel, ScreenLabel, 247, {34, 222, 135, 20}},
    {ControlKind::Label, DegreeLabel, 248, {256, 220, 34, 20}},
    {ControlKind::ComboBox, PatternScreenCombo, -1, {177, 220, 75, 72}, ui::Editable},
    {ControlKind::Drawing, PatternSetupGraphic, -1, {300, 8, 150, 224}, ui::Sunken},
    {ControlKind::Trackbar, PatternHeightTrackbar, -1, {96, 113, 176, 21}},
    {ControlKind::Trackbar, PatternWidthTrackbar, -1, {96, 138, 176, 21}},
    {ControlKind::Trackbar, PatternGapTrackbar, -1, {96, 193, 176, 21}},
    {ControlKind::ImageButton, PatternLinkButton, -1, {169, 87, 20, 20}},
    {ControlKind::RightLabel, HeightLabel, 150, {32, 112, 55, 20}},
    {ControlKind::RightLabel, WidthLabel, 149, {33, 138, 55, 20}},
    {ControlKind::Button, SaveShapeButton, 246, {28, 60, 181, 23}},
    {ControlKind::Button, DeleteShapesButton, 151, {212, 60, 79, 23}},
    {ControlKind::Button, PatternSetupPrintButton, 28, {15, 253, 120, 25}},
    {ControlKind::Button, PatternSaveSettingsButton, 21, {149, 253, 130, 25}},
    {ControlKind::Button, PatternExitButton, 7, {316, 253, 130, 25}},
    {ControlKind::CentreLabel, PatternSavedGlyph, -1, {285, 253, 25, 25}},
    {ControlKind::CheckBox, InvertPatternCheck, -1, {300, 235, 128, 16}, ui::LeftText | ui::Right, "Invert Pattern"},
}};

// All three trackbars get a page size of 10 in FillScreenCombo.
constexpr std::array<int, 3> kTrackbars = {PatternHeightTrackbar, PatternWidthTrackbar, PatternGapTrackbar};

// Opening steps 4 and 5: page sizes, then the screen angle the stored text
// prints with; a text in another form is stored as that angle, so the box,
// the preview and the print agree.
void FillScreenCombo(ui::Dialog d) {
  for (int id : kTrackbars) ui::setPageSize(d, id, 10);
  ui::addItem(d, PatternScreenCombo, "45");
  ui::addItem(d, PatternScreenCombo, "0");
  const std::string stored = shell::ReadUserSetting(kSection, "Screen");
  // The selected item is the canonical text for the angle ScreenIs45 reads from the stored text.
  // Any stored text that differs from it is rewritten, so the stored setting, the box and the
  // print agree.
  const std::string_view angle = ScreenSettingText(ScreenIs45(stored));
  ui::setSelection(d, PatternScreenCombo, ui::findItemExact(d, PatternScreenCombo, angle));
  if (stored != angle) shell::WriteUserSetting(kSection, "Screen", angle);
}

void ShowCanvas(ui::Dialog d, float unitFactor) {
  // The canvas is the paper chosen in the main window.
  const shell::PageGeometry& page = shell::Page();
  // The canvas boxes show the main window's paper size, given in points, in the unit in force. The
  // same unit text labels the size and gap boxes.
  const CanvasTexts canvas = PatternCanvasTexts(page.paperWidthPt, page.paperHeightPt, unitFactor);
  ui::setText(d, CanvasUnitLabel, canvas.unit);
  ui::setText(d, SizeUnitLabel, canvas.unit);
  ui::setText(d, GapUnitLabel, canvas.unit);
  ui::setText(d, CanvasWidthEdit, canvas.width);
  ui::setText(d, CanvasHeightEdit, canvas.height);
}

// A stored size below 1 mm is repaired to 1.
float StoredSize(const char* key) {
  // A missing, unreadable or sub-millimetre size fails the test, including a non-number, and is
  // stored back as "1". For example, a stored "0.5" reopens as 1.
  const float v = static_cast<float>(platform::LeadingNumber(shell::ReadUserSetting(kSection, key)));
  if (v >= 1.0f) return v;
  shell::WriteUserSetting(kSection, key, "1");
  return 1.0f;
}

void ShowSizes(ui::Dialog d, float unitFactor) {
  const float sizeX = StoredSize("SizeX");
  const float sizeY = StoredSize("SizeY");
  // Equal sizes keep width and height linked, which leaves the width box and slider disabled;
  // different sizes open unlinked.
  SetSizeLink(d, sizeX != sizeY);
  ui::setText(d, PatternHeightEdit, SizeBoxText(sizeY, unitFactor));
  ui::setText(d, PatternWidthEdit, SizeBoxText(sizeX, unitFactor));
  ui::setPosition(d, PatternHeightTrackbar, SliderAtOpening(sizeY));
  ui::setPosition(d, PatternWidthTrackbar, SliderAtOpening(sizeX));
}

void ShowGap(ui::Dialog d, float unitFactor) {
  float gap = static_cast<float>(platform::LeadingNumber(shell::ReadUserSetting(kSection, "Gap")));
  // The negated comparison also repairs a non-number. Unlike the sizes, any positive gap below 1
  // is kept.
  if (!(gap > 0.0f)) {
    shell::WriteUserSetting(kSection, "Gap", "1");
    gap = 1.0f;
  }
  ui::setPosition(d, PatternGapTrackbar, SliderAtOpening(gap));
  ui::setText(d, PatternGapEdit, GapBoxText(gap, unitFactor));
}

} // namespace

// The slot records 1 when unlinked and 0 when linked, for other handlers to read. Bitmap 201 shows
// unlinked and 200 linked. The width box and slider take input only while unlinked.
void SetSizeLink(ui::Dialog d, bool unlinked) {
  ui::setUserSlot(d, PatternLinkButton, ShapeSizeUnlinkedSlot, unlinked ? 1 : 0);
  ui::setImage(d, PatternLinkButton, resources::Bitmap(unlinked ? 201 : 200));
  ui::enable(d, PatternWidthEdit, unlinked);
  ui::enable(d, PatternWidthTrackbar, unlinked);
}

// The four built-in shapes come first, then the library names; the Sorted combo shows them in name
// order. A stored name not found falls back to "Ellipse", and that fallback is written back. When
// rewriteFound is true, a found name is written back as the stored text.
void FillPatternShapeCombo(ui::Dialog d, bool rewriteFound) {
  ui::clearItems(d, PatternShapeCombo);
  for (const char* builtIn : {"Ellipse", "Rectangle", "Vertical Lines", "Horizontal Lines"})
    ui::addItem(d, PatternShapeCombo, builtIn);
  for (const std::string& name : ShapeListNames()) ui::addItem(d, PatternShapeCombo, name);
  const std::string stored = shell::ReadUserSetting(kSection, "Shape");
  const int at = ui::findItem(d, PatternShapeCombo, stored);
  if (at < 0) {
    ui::setSelection(d, PatternShapeCombo, ui::findItemExact(d, PatternShapeCombo, "Ellipse"));
    shell::WriteUserSetting(kSection, "Shape", "Ellipse");
    return;
  }
  ui::setSelection(d, PatternShapeCombo, at);
  if (rewriteFound) shell::WriteUserSetting(kSection, "Shape", stored);
}

// The session is filled before the dialog exists, and the unit factor is read once here and passed
// to every filler. If creation fails, the function returns without showing anything.
void ShowPatternSetupDialog(ui::Dialog parent, PatternPrintCommand printCommand) {
  PatternSetupSession session;
  session.mainDialog = parent;
  session.printCommand = std::move(printCommand);
  session.unitFactor = PatternUnitFactor(shell::UnitInForce());
  const ui::Dialog d = ui::createDialog(parent, shell::Text(kCaptionText), {0, 0, 467, 283}, ui::CentreOnOwner);
  if (!d) return;
  ui::setIcon(d, resources::ProgramIcon());
  ui::buildControls(d, kControls, [](int n) { return shell::Text(n); });
  // The link button starts with the linked image; ShowSizes then sets the real link state from the
  // stored sizes.
  ui::setImage(d, PatternLinkButton, resources::Bitmap(200));
  ui::setFont(d, PatternSavedGlyph, 20, false);
  // The box is checked only when Mask reads exactly 1.
  ui::setChecked(d, InvertPatternCheck, platform::LeadingNumber(shell::ReadUserSetting(kSection, "Mask")) == 1);
  // Print stays disabled while no image is loaded.
  if (!image::ImageState().imageLoaded) ui::enable(d, PatternSetupPrintButton, false);
  FillScreenCombo(d);
  FillPatternShapeCombo(d, false);
  ShowCanvas(d, session.unitFactor);
  ShowSizes(d, session.unitFactor);
  ShowGap(d, session.unitFactor);
  // The preview is drawn after the combos, sizes and gap are filled, because it reads them. The
  // saved glyph is set last, once every filler has run.
  DrawPatternPreview(d, session.unitFactor, 0);
  ui::setText(d, PatternSavedGlyph, kPatternSavedText);
  ui::runModal(d, [&session](ui::Dialog dlg, const ui::Message& m) { return PatternSetupDialogProc(dlg, m, session); });
}

} // namespace pattern
