// PatternSetupDialogProc: sliders, typed values, the link between the two
// sizes, Invert Pattern, the library buttons, Save Settings and Print.
#include "windows/pattern/setup/pattern_setup_dialog.h"
#include "windows/pattern/setup/pattern_setup_session.h"

#include "pattern/library/shape_record.h"
#include "pattern/mask/pattern_mask.h"
#include "pattern/setup/pattern_setup_values.h"
#include "platform/number_forms.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/pattern/import/shape_import_dialog.h"
#include "windows/pattern/library/library_edit_dialog.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/close_dialog.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"

#include <string>

namespace pattern {
namespace {

// Every write in this file goes to this section, under the keys Mask, Shape, SizeY, SizeX, Gap and
// Screen.
constexpr const char* kSection = "RIP Patten Setup";
constexpr int kPrinterNameCharacters = 24; // what this dialog keeps of the printer's name

// The link state lives in the link button's user slot, not in the session: SetSizeLink writes it
// and every handler here reads it back. Nonzero means the width is set on its own.
bool Unlinked(ui::Dialog d) { return ui::userSlot(d, PatternLinkButton, ShapeSizeUnlinkedSlot) != 0; }

// Drawing from the boxes also turns the saved glyph to kPatternChangedText. Drawing from the
// settings leaves the glyph as it is, so handlers that only reload or save use the second form.
void RedrawFromBoxes(ui::Dialog d, const PatternSetupSession& s) { DrawPatternPreview(d, s.unitFactor, 0); }
void RedrawFromSettings(ui::Dialog d, const PatternSetupSession& s) { DrawPatternPreview(d, s.unitFactor, 1); }

// Thumb codes carry the dragged position in the message itself. The line, page and end steps leave
// it to be read back from the slider.
bool IsThumbCode(int code) { return code == ui::scroll::ThumbTrack || code == ui::scroll::ThumbPosition; }
bool IsStepCode(int code) {
  return code == ui::scroll::LineUp || code == ui::scroll::LineDown || code == ui::scroll::PageUp ||
         code == ui::scroll::PageDown || code == ui::scroll::Top || code == ui::scroll::Bottom;
}

// A slider moved to p: its box follows (sizes 1 to 9 mm, gap 1 to 5 mm). A
// stepped slider shows the sizes with two decimals in every unit.
void SliderMoved(ui::Dialog d, const ui::Message& m, const PatternSetupSession& s) {
  // thumb decides where p comes from. Negated, it is also the third argument of SizeBoxText, so a
  // drag and a step write the same size differently.
  const bool thumb = IsThumbCode(m.code);
  if (thumb || IsStepCode(m.code)) {
    const int p = thumb ? m.pos : ui::position(d, m.id);
    if (m.id == PatternHeightTrackbar) {
      const std::string text = SizeBoxText(SizeFromSlider(p), s.unitFactor, !thumb);
      ui::setText(d, PatternHeightEdit, text);
      // While linked, the width box and slider copy the height's text and position, so both stay
      // in step without a second conversion.
      if (!Unlinked(d)) {
        ui::setText(d, PatternWidthEdit, text);
        ui::setPosition(d, PatternWidthTrackbar, p);
      }
    } else if (m.id == PatternWidthTrackbar) {
      // The width slider moves only its own box; it never pulls the height along, even while
      // linked.
      ui::setText(d, PatternWidthEdit, SizeBoxText(SizeFromSlider(p), s.unitFactor, !thumb));
    } else if (m.id == PatternGapTrackbar) {
      // The gap box takes the same text form for drags and steps; GapStepText has no decimals
      // switch.
      ui::setText(d, PatternGapEdit, GapStepText(GapFromSlider(p), s.unitFactor));
    }
  }
  // This also runs for scroll codes that neither branch handles. The preview is then redrawn and
  // the glyph set to changed even though no box changed.
  RedrawFromBoxes(d, s);
}

void LinkClicked(ui::Dialog d, const PatternSetupSession& s) {
  // A click toggles the link: if linked it unlinks and the width keeps its text, and if unlinked
  // it copies the height to the width and links again.
  if (!Unlinked(d)) {
    SetSizeLink(d, true);
  } else {
    const std::string height = ui::text(d, PatternHeightEdit);
    // The height box is read as its leading number and scaled to millimetres, e.g. a box reading
    // 0.2 with a unitFactor of 25.4 gives 5.08 mm.
    const float heightMm = s.unitFactor * static_cast<float>(platform::LeadingNumber(height));
    ui::setText(d, PatternWidthEdit, height);
    // The width slider is placed from the millimetre value, not copied from the height slider's
    // position as SliderMoved does.
    ui::setPosition(d, PatternWidthTrackbar, SliderAtOpening(heightMm));
    SetSizeLink(d, false);
  }
  RedrawFromBoxes(d, s);
}

// Enter in a box limits what was typed there.
void EnterPressed(ui::Dialog d, int focused, const PatternSetupSession& s) {
  // Each box is rewritten from its limited millimetre value, so an entry out of range is replaced
  // by the limited value's text, and the box's slider is moved to match.
  if (focused == PatternHeightEdit) {
    const float v = TypedShapeSizeMm(ui::text(d, PatternHeightEdit), s.unitFactor);
    const std::string text = SizeBoxText(v, s.unitFactor);
    ui::setText(d, PatternHeightEdit, text);
    ui::setPosition(d, PatternHeightTrackbar, SizeSliderAfterEnter(v));
    // Linked: the width takes the height's limited value, in both its slider and its box.
    if (!Unlinked(d)) {
      ui::setPosition(d, PatternWidthTrackbar, SizeSliderAfterEnter(v));
      ui::setText(d, PatternWidthEdit, text);
    }
  } else if (focused == PatternWidthEdit) {
    const float v = TypedShapeSizeMm(ui::text(d, PatternWidthEdit), s.unitFactor);
    ui::setPosition(d, PatternWidthTrackbar, SizeSliderAfterEnter(v));
    ui::setText(d, PatternWidthEdit, SizeBoxText(v, s.unitFactor));
  } else if (focused == PatternGapEdit) {
    const float v = TypedShapeGapMm(ui::text(d, PatternGapEdit), s.unitFactor);
    ui::setText(d, PatternGapEdit, GapStepText(v, s.unitFactor));
    ui::redraw(d, PatternGapEdit);
    ui::setPosition(d, PatternGapTrackbar, GapSliderAfterEnter(v));
  }
  // This also runs when Enter came from any other control, so the preview is redrawn from the
  // boxes and the glyph shows changed.
  RedrawFromBoxes(d, s);
}

void InvertClicked(ui::Dialog d, const PatternSetupSession& s) {
  // Mask is written at once on every click, not on Save Settings. The preview takes invert from
  // the stored settings, so this write must come before the redraw.
  shell::WriteUserSetting(kSection, "Mask", platform::PlainNumber(ui::isChecked(d, InvertPatternCheck) ? 1 : 0));
  RedrawFromBoxes(d, s);
  shell::DrawPagePreview(s.mainDialog);
}

// The boxes as they stand, without limits, in millimetres.
void WriteBoxSettings(ui::Dialog d, const PatternSetupSession& s) {
  // The shape name is cut to kShapeNameUnits characters. Screen is stored only as whether the
  // combo's text means a 45 degree screen.
  shell::WriteUserSetting(kSection, "Shape", FirstCharacters(ui::text(d, PatternShapeCombo), kShapeNameUnits));
  shell::WriteUserSetting(kSection, "SizeY", BoxSettingText(ui::text(d, PatternHeightEdit), s.unitFactor));
  shell::WriteUserSetting(kSection, "SizeX", BoxSettingText(ui::text(d, PatternWidthEdit), s.unitFactor));
  shell::WriteUserSetting(kSection, "Gap", BoxSettingText(ui::text(d, PatternGapEdit), s.unitFactor));
  shell::WriteUserSetting(kSection, "Screen", ScreenSettingText(ScreenIs45(ui::text(d, PatternScreenCombo))));
  // The glyph is set last; any later redraw from the boxes turns it back to changed.
  ui::setText(d, PatternSavedGlyph, kPatternSavedText);
}

void SaveSettingsClicked(ui::Dialog d, const PatternSetupSession& s) {
  WriteBoxSettings(d, s);
  shell::DrawPagePreview(s.mainDialog);
}

// The separations read the pattern mode from the main window's Pattern
// Print button while the Print command runs.
void PrintClicked(ui::Dialog d, const PatternSetupSession& s) {
  // Print saves the boxes first, as Save Settings does, but it does not redraw the main window's
  // page preview.
  WriteBoxSettings(d, s);
  const ui::Dialog main = s.mainDialog;
  // The mode slot is 1 only while printCommand runs and goes back to 0 after it returns. With an
  // empty printCommand the slot still goes up and down but nothing prints.
  ui::setUserSlot(main, shell::PatternPrintButton, shell::PatternPrintModeSlot, 1);
  shell::StoreShownPrinter(main, kPrinterNameCharacters);
  if (s.printCommand) s.printCommand(main);
  ui::setUserSlot(main, shell::PatternPrintButton, shell::PatternPrintModeSlot, 0);
  // The redraw is from the settings, so the glyph still shows saved after the print.
  RedrawFromSettings(d, s);
}

// Returns 1 for each button handled here and 0 for any other id, so the caller sees that click as
// unhandled.
int Clicked(ui::Dialog d, int id, const PatternSetupSession& s) {
  switch (id) {
  case PatternLinkButton: LinkClicked(d, s); return 1;
  case InvertPatternCheck: InvertClicked(d, s); return 1;
  case SaveShapeButton:
    ShowShapeImportDialog(d);
    // After an import the combo is refilled with rewriteFound set, so the stored Shape is written
    // back, and the redraw from settings keeps the glyph.
    FillPatternShapeCombo(d, true);
    RedrawFromSettings(d, s);
    return 1;
  case DeleteShapesButton:
    ShowLibraryEditDialog(d);
    // After a library edit a found shape is not written back, and the redraw from the boxes marks
    // the settings changed.
    FillPatternShapeCombo(d, false);
    RedrawFromBoxes(d, s);
    return 1;
  case PatternSaveSettingsButton: SaveSettingsClicked(d, s); return 1;
  case PatternSetupPrintButton: PrintClicked(d, s); return 1;
  case PatternExitButton: shell::CloseDialog(d); return 1;
  default: return 0;
  }
}

} // namespace

int PatternSetupDialogProc(ui::Dialog d, const ui::Message& m, PatternSetupSession& s) {
  switch (m.kind) {
  case ui::Msg::Init:
    // unitFactor is set only here, once, before the first drawing; every later conversion uses it.
    s.unitFactor = PatternUnitFactor(shell::UnitInForce());
    RedrawFromSettings(d, s);
    return 1;
  case ui::Msg::Scroll: SliderMoved(d, m, s); return 1;
  case ui::Msg::DefaultCommand: EnterPressed(d, m.id, s); return 1;
  case ui::Msg::Command:
    // Only a confirmed selection in either combo counts. The item text is copied into the edit
    // field because the preview and WriteBoxSettings read the combos through ui::text.
    if (m.notify == ui::Notify::SelEndOk && (m.id == PatternShapeCombo || m.id == PatternScreenCombo)) {
      ui::setText(d, m.id, ui::itemText(d, m.id, ui::selection(d, m.id))); // into the typable field
      RedrawFromBoxes(d, s);
      return 1;
    }
    // Other notifications return 0.
    return m.notify == ui::Notify::Clicked ? Clicked(d, m.id, s) : 0;
  case ui::Msg::Close: shell::CloseDialog(d); return 1;
  default: return 0;
  }
}

} // namespace pattern
