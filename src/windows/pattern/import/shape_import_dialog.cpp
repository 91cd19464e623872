// ShowShapeImportDialog: builds the Shape Import Utility from its control
// table, sets the starting values and runs it modally.
#include "windows/pattern/import/shape_import_dialog.h"
#include "windows/pattern/import/shape_import_session.h"

#include "platform/number_forms.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <array>
#include <string>

namespace pattern {
namespace {

using ui::ControlKind;

// The dialog's controls in creation order.
constexpr std::array<ui::ControlRow, 22> kControls = {{
    {ControlKind::Edit, ShapeNameEdit, 1, {112, 8, 160, 20}},
    {ControlKind::RightLabel, ShapeNameLabel, 253, {10, 13, 95, 20}},
    {ControlKind::RightLabel, ImportGapLabel, 245, {32, 80, 135, 20}},
    {ControlKind::Edit, ImportGapEdit, -1, {176, 79, 74, 20}},
    {ControlKind::Label, ImportUnitLabel, -1, {261, 82, 27, 20}},
    {ControlKind::RightLabel, ImportScreenLabel, 247, {32, 140, 135, 20}},
    {ControlKind::Label, ImportDegreeLabel, 248, {256, 139, 34, 20}},
    {ControlKind::ComboBox, ImportScreenCombo, -1, {176, 137, 75, 72}},
    {ControlKind::Drawing, ImportPreviewGraphic, -1, {299, 8, 192, 240}, ui::Sunken},
    {ControlKind::Trackbar, ImportGapTrackbar, -1, {96, 106, 176, 21}},
    {ControlKind::Edit, RowGap0Edit, -1, {96, 201, 53, 20}},
    {ControlKind::Label, RowGap45Label, -1, {256, 202, 27, 20}, 0, "45`"},
    {ControlKind::Trackbar, RowGapTrackbar, -1, {92, 232, 176, 21}},
    {ControlKind::Edit, RowGap45Edit, -1, {198, 202, 54, 20}, ui::Disabled},
    {ControlKind::Label, RowGap0Label, -1, {155, 201, 27, 20}, 0, "0`"},
    {ControlKind::CentreLabel, RowGapHeading, 255, {32, 168, 256, 22}},
    {ControlKind::Label, ImportStatusGlyph, -1, {277, 8, 20, 20}},
    {ControlKind::Button, ImportOpenFileButton, 11, {16, 256, 150, 28}},
    {ControlKind::Button, ImportSaveButton, 246, {179, 256, 150, 28}},
    {ControlKind::Button, ImportExitButton, 7, {340, 256, 150, 28}},
    {ControlKind::Trackbar, ImportZoomTrackbar, -1, {91, 41, 181, 21}},
    {ControlKind::RightLabel, ImportZoomLabel, 59, {9, 42, 81, 20}},
}};

// Fills the controls from v and the unit in force. The edit boxes show v's gap and row factors
// converted by the unit's factor. Both sliders start at position 50 whatever v holds, so a slider
// and its box can disagree until one of them is moved.
void SetStartingValues(ui::Dialog d, const ShapeImportValues& v) {
  const ImportUnit unit = ImportUnitOf(shell::UnitInForce());
  ui::setText(d, ImportUnitLabel, unit.text);
  ui::addItem(d, ImportScreenCombo, "45");
  ui::addItem(d, ImportScreenCombo, "0");
  // ImportScreenCombo has no Sorted flag in kControls, so the items keep their insertion order and
  // index 1 is "0".
  ui::setSelection(d, ImportScreenCombo, 1);
  ui::setPosition(d, ImportGapTrackbar, 50);
  ui::setPosition(d, RowGapTrackbar, 50);
  ui::setText(d, ImportGapEdit, ImportGapOpeningText(v.gapMm, unit.factor));
  ui::setText(d, RowGap0Edit, ImportThreeDecimals(v.rowGap0, unit.factor));
  ui::setText(d, RowGap45Edit, ImportThreeDecimals(v.rowGap45, unit.factor));
  ui::setFont(d, ImportStatusGlyph, 12, false);
  // The dialog opens showing the not-saved glyph; only Save Shape to Library switches it to the
  // saved one.
  ui::setText(d, ImportStatusGlyph, kImportChangedText);
}

} // namespace

// Builds the dialog, sets its starting state and draws the preview before the modal run; if the
// dialog cannot be created, nothing else happens. The session is a local, and the dialog procedure
// reaches it through the reference the lambda captures.
void ShowShapeImportDialog(ui::Dialog parent) {
  const ui::Dialog d = ui::createDialog(parent, "Shape Import Utility", {0, 0, 506, 310}, ui::CentreOnOwner);
  if (!d) return;
  ui::setIcon(d, resources::ProgramIcon());
  ui::buildControls(d, kControls, [](int n) { return shell::Text(n); });
  // Every trackbar row in the table gets a page size of 10, so a trackbar added to kControls gets
  // it too.
  for (const ui::ControlRow& c : kControls)
    if (c.kind == ControlKind::Trackbar) ui::setPageSize(d, c.id, 10);
  ShapeImportSession session;
  SetStartingValues(d, session.values);
  // The negated comparison also catches a missing or unreadable value, whose leading number is not
  // greater than 0. Any stored Gap that is not positive is written back as "1".
  if (!(platform::LeadingNumber(shell::ReadUserSetting("RIP Patten Setup", "Gap")) > 0))
    shell::WriteUserSetting("RIP Patten Setup", "Gap", "1");
  // Draws nothing while ImportedShape() holds no polygon, so a fresh dialog shows an empty preview
  // until a file is opened.
  DrawImportedShapePreview(d, session.values);
  ui::runModal(d, [&session](ui::Dialog dlg, const ui::Message& m) { return ShapeImportDialogProc(dlg, m, session); });
}

} // namespace pattern
