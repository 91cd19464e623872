// ShowShapeImportDialog: builds the Shape Import Utility from its control
// table, sets the starting values and runs it modally.
#include "pattern/import/shape_import_dialog.h"
#include "pattern/import/shape_import_session.h"

#include "platform/number_forms.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <array>
#include <string>

namespace pattern {
namespace {

// Picks which ui call AddControl makes; the three label kinds differ only in alignment, and
// DisabledEdit differs from Edit only in being disabled.
enum class Kind { Label, RightLabel, CentreLabel, Edit, DisabledEdit, Combo, Graphic, Trackbar, Button };
// One control of the dialog; r is its rectangle, and literal is read only when text is negative.
struct ControlRow {
  Kind kind;
  int id;
  int text;            // language text, -1 none
  const char* literal; // fixed text when there is no language text
  ui::Rect r;
};

// The dialog's controls in creation order.
constexpr std::array<ControlRow, 22> kControls = {{
    {Kind::Edit, ShapeNameEdit, 1, "", {112, 8, 160, 20}},
    {Kind::RightLabel, ShapeNameLabel, 253, "", {10, 13, 95, 20}},
    {Kind::RightLabel, ImportGapLabel, 245, "", {32, 80, 135, 20}},
    {Kind::Edit, ImportGapEdit, -1, "", {176, 79, 74, 20}},
    {Kind::Label, ImportUnitLabel, -1, "", {261, 82, 27, 20}},
    {Kind::RightLabel, ImportScreenLabel, 247, "", {32, 140, 135, 20}},
    {Kind::Label, ImportDegreeLabel, 248, "", {256, 139, 34, 20}},
    {Kind::Combo, ImportScreenCombo, -1, "", {176, 137, 75, 72}},
    {Kind::Graphic, ImportPreviewGraphic, -1, "", {299, 8, 192, 240}},
    {Kind::Trackbar, ImportGapTrackbar, -1, "", {96, 106, 176, 21}},
    {Kind::Edit, RowGap0Edit, -1, "", {96, 201, 53, 20}},
    {Kind::Label, RowGap45Label, -1, "45`", {256, 202, 27, 20}},
    {Kind::Trackbar, RowGapTrackbar, -1, "", {92, 232, 176, 21}},
    {Kind::DisabledEdit, RowGap45Edit, -1, "", {198, 202, 54, 20}},
    {Kind::Label, RowGap0Label, -1, "0`", {155, 201, 27, 20}},
    {Kind::CentreLabel, RowGapHeading, 255, "", {32, 168, 256, 22}},
    {Kind::Label, ImportStatusGlyph, -1, "", {277, 8, 20, 20}},
    {Kind::Button, ImportOpenFileButton, 11, "", {16, 256, 150, 28}},
    {Kind::Button, ImportSaveButton, 246, "", {179, 256, 150, 28}},
    {Kind::Button, ImportExitButton, 7, "", {340, 256, 150, 28}},
    {Kind::Trackbar, ImportZoomTrackbar, -1, "", {91, 41, 181, 21}},
    {Kind::RightLabel, ImportZoomLabel, 59, "", {9, 42, 81, 20}},
}};

// The text is resolved for every row, though combo boxes, drawings and trackbars are added without
// it. Each trackbar gets a page size of 10 right after it is added.
void AddControl(ui::Dialog d, const ControlRow& c) {
  const std::string text = c.text >= 0 ? shell::Text(c.text) : std::string(c.literal);
  switch (c.kind) {
  case Kind::Label: ui::addLabel(d, c.id, text, c.r); break;
  case Kind::RightLabel: ui::addLabel(d, c.id, text, c.r, ui::Right); break;
  case Kind::CentreLabel: ui::addLabel(d, c.id, text, c.r, ui::Centre); break;
  case Kind::Edit: ui::addEdit(d, c.id, text, c.r); break;
  case Kind::DisabledEdit: ui::addEdit(d, c.id, text, c.r, ui::Disabled); break;
  case Kind::Combo: ui::addComboBox(d, c.id, c.r); break;
  case Kind::Graphic: ui::addDrawing(d, c.id, c.r, ui::Sunken); break;
  case Kind::Trackbar:
    ui::addTrackbar(d, c.id, c.r);
    ui::setPageSize(d, c.id, 10);
    break;
  case Kind::Button: ui::addButton(d, c.id, text, c.r); break;
  }
}

// Both sliders start at 50, which ImportGapFromSlider turns into 1 mm and ImportRowGapFromSlider
// into 0, matching the default gapMm and row factors. The boxes show values divided by the unit
// factor: in inches, a 1 mm gap shows as 1 / 25.4 = 0.0394.
void SetStartingValues(ui::Dialog d, const ShapeImportValues& v) {
  const ImportUnit unit = ImportUnitOf(shell::ReadUserSetting("Active", "Unit"));
  ui::setText(d, ImportUnitLabel, unit.text);
  // Both items are added before setSelection, so index 1 exists when it is selected.
  ui::addItem(d, ImportScreenCombo, "45");
  ui::addItem(d, ImportScreenCombo, "0");
  ui::setSelection(d, ImportScreenCombo, 1);
  ui::setPosition(d, ImportGapTrackbar, 50);
  ui::setPosition(d, RowGapTrackbar, 50);
  ui::setText(d, ImportGapEdit, ImportGapOpeningText(v.gapMm, unit.factor));
  ui::setText(d, RowGap0Edit, ImportThreeDecimals(v.rowGap0, unit.factor));
  ui::setText(d, RowGap45Edit, ImportThreeDecimals(v.rowGap45, unit.factor));
  ui::setFont(d, ImportStatusGlyph, 12, false);
  ui::setText(d, ImportStatusGlyph, kImportChangedText);
}

} // namespace

// Returns without showing anything when creation fails. Controls are created in table order before
// any value is set, since SetStartingValues addresses them by id. The session lives in this frame
// for the whole modal run, and the dialog procedure gets it by reference on every message.
void ShowShapeImportDialog(ui::Dialog parent) {
  const ui::Dialog d = ui::createDialog(parent, "Shape Import Utility", {0, 0, 506, 310}, ui::CentreOnOwner);
  if (!d) return;
  ui::setIcon(d, resources::ProgramIcon());
  for (const ControlRow& c : kControls) AddControl(d, c);
  ShapeImportSession session;
  SetStartingValues(d, session.values);
  // A stored gap that does not read as a number above 0, such as 0 or a negative value, is
  // replaced by 1 before the first preview.
  if (!(platform::LeadingNumber(shell::ReadUserSetting("RIP Patten Setup", "Gap")) > 0))
    shell::WriteUserSetting("RIP Patten Setup", "Gap", "1");
  // Drawn once from the starting values, so the preview is filled when the dialog first shows.
  DrawImportedShapePreview(d, session.values);
  ui::runModal(d, [&session](ui::Dialog dlg, const ui::Message& m) { return ShapeImportDialogProc(dlg, m, session); });
}

} // namespace pattern
