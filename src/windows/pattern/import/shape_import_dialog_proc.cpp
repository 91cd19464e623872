// ShapeImportDialogProc: the sliders and boxes of gap and row spacing, the
// screen angle whose spacing is set, Open File and Save Shape to Library.
#include "windows/pattern/import/shape_import_dialog.h"
#include "windows/pattern/import/shape_import_session.h"

#include "pattern/import/illustrator_reader.h"
#include "pattern/library/shape_record.h"
#include "pattern/mask/pattern_mask.h"
#include "platform/number_forms.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/message_box.h"
#include "windows/pattern/import/shape_import_file.h"
#include "windows/pattern/library/shape_library_commands.h"
#include "windows/shell/window/close_dialog.h"

#include <string>

namespace pattern {
namespace {

// Read whenever it is needed: the unit may change while the dialog is open.
float UnitFactor() { return ImportUnitOf(shell::UnitInForce()).factor; }

// Every change of gap, spacing, angle, zoom or file comes through here. SaveClicked is the only
// place that shows the saved glyph.
void MarkUnsaved(ui::Dialog d) { ui::setText(d, ImportStatusGlyph, kImportChangedText); }

// Thumb codes carry the new position in the message. The step codes below do not, so for them
// SliderMoved reads the trackbar's own position.
bool IsThumbCode(int code) { return code == ui::scroll::ThumbTrack || code == ui::scroll::ThumbPosition; }
bool IsStepCode(int code) {
  return code == ui::scroll::LineUp || code == ui::scroll::LineDown || code == ui::scroll::PageUp ||
         code == ui::scroll::PageDown || code == ui::scroll::Top || code == ui::scroll::Bottom;
}

// Any angle other than 45 maps to the 0° box and to rowGap0.
int FactorEdit(int angle) { return angle == 45 ? RowGap45Edit : RowGap0Edit; }
float& FactorOf(ShapeImportValues& v, int angle) { return angle == 45 ? v.rowGap45 : v.rowGap0; }

// The angle whose row spacing is set: its box is the one that takes input.
void ChooseAngle(ui::Dialog d, ShapeImportValues& v, int angle) {
  // Exactly one of the two row spacing boxes is enabled: the one for the chosen angle.
  v.screenAngle = angle;
  ui::enable(d, RowGap45Edit, angle == 45);
  ui::enable(d, RowGap0Edit, angle != 45);
}

// The value changes only for thumb and step codes. The glyph is marked unsaved and the preview
// redrawn for every scroll message, whatever its code. The row slider changes a factor only when
// the screen angle is 0 or 45.
void SliderMoved(ui::Dialog d, const ui::Message& m, ShapeImportValues& v) {
  if (IsThumbCode(m.code) || IsStepCode(m.code)) {
    const int p = IsThumbCode(m.code) ? m.pos : ui::position(d, m.id);
    const float u = UnitFactor();
    if (m.id == ImportZoomTrackbar) {
      v.zoomLevel = ImportZoomFromSlider(p);
    } else if (m.id == ImportGapTrackbar) {
      v.gapMm = ImportGapFromSlider(p);
      ui::setText(d, ImportGapEdit, ImportThreeDecimals(v.gapMm, u));
    } else if (m.id == RowGapTrackbar && (v.screenAngle == 0 || v.screenAngle == 45)) {
      FactorOf(v, v.screenAngle) = ImportRowGapFromSlider(p);
      ui::setText(d, FactorEdit(v.screenAngle), ImportThreeDecimals(FactorOf(v, v.screenAngle), u));
    }
  }
  MarkUnsaved(d);
  DrawImportedShapePreview(d, v);
}

void ScreenChosen(ui::Dialog d, ShapeImportValues& v) {
  // Any combo text that ScreenIs45 does not recognise selects 0°.
  const int angle = ScreenIs45(ui::text(d, ImportScreenCombo)) ? 45 : 0;
  const float u = UnitFactor();
  ChooseAngle(d, v, angle);
  float& factor = FactorOf(v, angle);
  // A refused value leaves the factor as it was and shows a warning. The slider and box are then
  // set from the kept factor, so the refused text disappears from the box.
  const float typed = RowGapFactorAsTyped(ui::text(d, FactorEdit(angle)), u);
  if (RowGapFactorAccepted(typed)) factor = typed;
  else ui::messageBox(kRowGapFactorRefused, "Converter", ui::MsgIcon::Warning);
  ui::setPosition(d, RowGapTrackbar, ImportRowGapSlider(factor));
  ui::setText(d, FactorEdit(angle), ImportThreeDecimals(factor, u));
  DrawImportedShapePreview(d, v);
  MarkUnsaved(d);
}

// Unlike ScreenChosen, this accepts whatever TypedRowGapFactor returns, with no refusal. The
// slider and box are then set from that result.
void FactorEntered(ui::Dialog d, ShapeImportValues& v, int angle) {
  const float u = UnitFactor();
  ChooseAngle(d, v, angle);
  float& factor = FactorOf(v, angle);
  factor = TypedRowGapFactor(ui::text(d, FactorEdit(angle)), u);
  ui::setPosition(d, RowGapTrackbar, ImportRowGapSlider(factor));
  ui::setText(d, FactorEdit(angle), ImportThreeDecimals(factor, u));
}

// focused is the id of the control that Enter came from. Only the gap box marks the shape unsaved
// here. The preview is redrawn whichever control had the focus.
void EnterPressed(ui::Dialog d, int focused, ShapeImportValues& v) {
  if (focused == ImportGapEdit) {
    const float u = UnitFactor();
    v.gapMm = TypedImportGapMm(ui::text(d, ImportGapEdit), u);
    ui::setText(d, ImportGapEdit, ImportThreeDecimals(v.gapMm, u));
    ui::setPosition(d, ImportGapTrackbar, ImportGapSlider(v.gapMm));
    MarkUnsaved(d);
  } else if (focused == RowGap0Edit) {
    FactorEntered(d, v, 0);
  } else if (focused == RowGap45Edit) {
    FactorEntered(d, v, 45);
  }
  DrawImportedShapePreview(d, v);
}

// A fresh import starts with no extra row spacing at either angle.
void OpenFileClicked(ui::Dialog d, ShapeImportValues& v) {
  ImportShapeFile(d);
  const ShapeRecord& shape = ImportedShape();
  // A negative polygonCount is a failure code. When ImportFailureText gives no text for it, the
  // failure is silent. A count of 0 passes on, and the preview then draws nothing.
  if (shape.polygonCount < 0) {
    const std::string failure = ImportFailureText(shape.polygonCount);
    if (!failure.empty()) ui::messageBox(failure, "Converter", ui::MsgIcon::Warning);
    return;
  }
  const float u = UnitFactor();
  ui::setText(d, ShapeNameEdit, TrimmedShapeName(shape));
  ui::setSelection(d, ImportScreenCombo, ui::findItemExact(d, ImportScreenCombo, "0"));
  // Both angles are reset and the 0° box is made the active one, matching the "0" now selected in
  // the combo.
  v.rowGap0 = 0;
  v.rowGap45 = 0;
  ui::setText(d, RowGap0Edit, ImportThreeDecimals(0, u));
  ui::setText(d, RowGap45Edit, ImportThreeDecimals(0, u));
  ChooseAngle(d, v, 0);
  ui::setPosition(d, RowGapTrackbar, 50);
  MarkUnsaved(d);
  DrawImportedShapePreview(d, v);
}

void SaveClicked(ui::Dialog d, const ShapeImportValues& v) {
  ShapeRecord& shape = ImportedShape();
  // The record stores a tenth of the box value, the same division DrawImportedShapePreview uses.
  // For example, 5 in the box is saved as 0.5, so the saved shape matches what was shown.
  shape.rowGapFactor0 = v.rowGap0 / 10.0f;
  shape.rowGapFactor45 = v.rowGap45 / 10.0f;
  SaveImportedShape(ui::text(d, ShapeNameEdit));
  ui::setText(d, ImportStatusGlyph, kImportSavedText);
}

} // namespace

// Returns 1 for a handled message and 0 otherwise. The combo's SelEndOk is checked before the
// Clicked filter, because it is not a click.
int ShapeImportDialogProc(ui::Dialog d, const ui::Message& m, ShapeImportSession& s) {
  switch (m.kind) {
  case ui::Msg::Init: DrawImportedShapePreview(d, s.values); return 1;
  case ui::Msg::Scroll: SliderMoved(d, m, s.values); return 1;
  case ui::Msg::DefaultCommand: EnterPressed(d, m.id, s.values); return 1;
  case ui::Msg::Command:
    if (m.id == ImportScreenCombo && m.notify == ui::Notify::SelEndOk) {
      ScreenChosen(d, s.values);
      return 1;
    }
    if (m.notify != ui::Notify::Clicked) return 0;
    switch (m.id) {
    case ImportOpenFileButton: OpenFileClicked(d, s.values); return 1;
    case ImportSaveButton: SaveClicked(d, s.values); return 1;
    case ImportExitButton: shell::CloseDialog(d); return 1;
    default: return 0;
    }
  // The close box acts like Exit: the dialog is closed with nothing saved.
  case ui::Msg::Close: shell::CloseDialog(d); return 1;
  default: return 0;
  }
}

} // namespace pattern
