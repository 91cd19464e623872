/*
 * Runs the print margins dialog. kControls lays out the four margin edits, the unit and printable
 * size labels and two buttons, and ShowMarginsDialog fills them from the stored margins in the
 * unit in force before running it modally. Enter in a margin edit reformats the typed figures and
 * recomputes the printable size without storing anything. OK refuses margins that leave no
 * printable area and otherwise writes them, sets the printable area and closes. Get Printer
 * Margins asks the printer chosen at opening and only shows its figures; DialogState carries that
 * printer into the message procedure.
 */
#include "windows/shell/page_setup/margins_dialog.h"

#include <array>
#include <string>

#include "platform/number_forms.h"
#include "print/printer/printer_model.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/printer_margins.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "windows/shell/window/close_dialog.h"
#include "windows/shell/window/main_window.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"

namespace shell {
namespace {

using ui::ControlKind;

// The literal texts are placeholders replaced before the dialog shows.
constexpr std::array<ui::ControlRow, 9> kControls = {{
    {ControlKind::Button, GetPrinterMarginsButton, 139, {10, 20, 240, 30}},
    {ControlKind::Edit, TopMarginEdit, -1, {266, 23, 82, 24}, ui::Sunken, "TOP"},
    {ControlKind::Edit, LeftMarginEdit, -1, {216, 63, 82, 24}, ui::Sunken, "LEFT"},
    {ControlKind::Edit, RightMarginEdit, -1, {306, 63, 82, 24}, ui::Sunken, "RIGHT"},
    {ControlKind::Edit, BottomMarginEdit, -1, {266, 103, 82, 24}, ui::Sunken, "BOTTOM"},
    {ControlKind::Label, ui::NoId, 138, {16, 110, 140, 18}},
    {ControlKind::CentreLabel, MarginsUnitLabel, -1, {240, 130, 126, 20}, 0, "mm"},
    {ControlKind::Label, PrintableSizeLabel, -1, {16, 140, 200, 20}, 0, "123 x 123"},
    {ControlKind::Button, MarginsOkButton, 6, {273, 159, 110, 40}},
}};

// Lives on ShowMarginsDialog's stack and is captured by reference in the modal callback, so it
// lasts as long as the dialog runs.
struct DialogState {
  std::string printer; // the printer asked by "Get Printer Margins"
};

// Read at each call rather than kept, so every step uses the unit in force at that moment.
MarginUnit CurrentUnit() { return MarginUnitOf(UnitInForce()); }

// All four edits and the printable label are written from one FormatMarginFigures result, so the
// margins and the printable size shown are formatted together.
void ShowFigures(ui::Dialog d, const MarginFigures& f) {
  const MarginTexts t = FormatMarginFigures(f);
  ui::setText(d, TopMarginEdit, t.top);
  ui::setText(d, LeftMarginEdit, t.left);
  ui::setText(d, RightMarginEdit, t.right);
  ui::setText(d, BottomMarginEdit, t.bottom);
  ui::setText(d, PrintableSizeLabel, t.printable);
}

// The values stay in the display unit; callers pass CurrentUnit() alongside them for the
// conversion.
TypedMargins ReadTypedMargins(ui::Dialog d) {
  auto value = [d](int id) { return platform::LeadingNumber(ui::text(d, id)); };
  return {value(TopMarginEdit), value(LeftMarginEdit), value(RightMarginEdit), value(BottomMarginEdit)};
}

// Only an attached printer of the model in use can be asked; the printer
// named in the main window's list is the one asked.
std::string PrinterToAsk() {
  const ui::Dialog main = MainDialog();
  const std::string name = ui::text(main, PrinterCombo);
  // Counts attached USB devices matching the model in use; at least one is needed before the named
  // printer is asked.
  const int attached = print::DetectUsbPrinter(PrinterModel(), print::AttachedUsbDevices(UsbDeviceRoot()));
  // Also stores the model's printer family in the print button's user slot each time the dialog
  // opens.
  ui::setUserSlot(main, PrintButton, PrinterFamilySlot, print::PrinterFamilyOf(PrinterModel()));
  // An empty result disables Get Printer Margins in ShowMarginsDialog.
  return !name.empty() && attached >= 1 ? name : std::string();
}

void RefreshPrintableArea(ui::Dialog d) {
  const PageGeometry& page = Page();
  // The typed figures are rechecked against the paper size in Page(), so the printable size shown
  // follows the current paper.
  ShowFigures(d, RecheckedFigures(ReadTypedMargins(d), page.paperWidthPt, page.paperHeightPt, CurrentUnit()));
}

// Margins that leave no printable area would leave the page layout no room
// to place a copy: they are refused and the dialog stays open.
void ConfirmMargins(ui::Dialog d) {
  // ConfirmedMargins also receives the current printer's brand along with the typed figures and
  // the unit.
  const StoredMargins m = ConfirmedMargins(ReadTypedMargins(d), CurrentUnit(), CurrentPrinter().brand);
  if (!AreUsableMargins(m, Page().paperWidthPt, Page().paperHeightPt)) {
    ui::messageBox("These margins leave no printable area on the paper.\nPlease enter smaller margins.", Text(0),
                   ui::MsgIcon::Warning);
    return;
  }
  // Storing comes before setting the area so both use the same values; closing comes last, which
  // is why the refusal above keeps the dialog open.
  WriteStoredMargins(m);
  SetPrintableArea(m);
  CloseDialog(d);
}

void GetPrinterMargins(ui::Dialog d, const DialogState& s) {
  const MarginUnit unit = CurrentUnit();
  StoredMargins points;
  // `points` is read only when the request succeeds; on failure the edits keep what was typed.
  const platform::SpoolResult asked = AskPrinterMargins(s.printer, points);
  if (!asked.ok) {
    ui::messageBox("The printer did not report its margins.\n" + asked.error, Text(0), ui::MsgIcon::Warning);
    return;
  }
  const PageGeometry& page = Page();
  // The printer's figures are only shown; they are stored only if OK is pressed afterwards.
  ShowFigures(d, PrinterFigures(points, page.paperWidthPt, page.paperHeightPt, unit));
}

bool IsMarginEdit(int id) {
  return id == TopMarginEdit || id == LeftMarginEdit || id == RightMarginEdit || id == BottomMarginEdit;
}

int MarginsDialogProc(ui::Dialog d, const ui::Message& m, DialogState& s) {
  switch (m.kind) {
    case ui::Msg::DefaultCommand:
      // Enter in a margin edit is handled and returns 1; with the focus anywhere else it returns 0
      // and is left to the default handling.
      if (!IsMarginEdit(ui::focusedControl(d))) return 0;
      RefreshPrintableArea(d);
      return 1;
    case ui::Msg::Command:
      // Only clicks and double clicks on the two buttons are acted on; any other command returns
      // 0.
      if (m.notify != ui::Notify::Clicked && m.notify != ui::Notify::DoubleClick) return 0;
      if (m.id == MarginsOkButton) ConfirmMargins(d);
      else if (m.id == GetPrinterMarginsButton) GetPrinterMargins(d, s);
      else return 0;
      return 1;
    // Closing from the title bar stores nothing, unlike OK.
    case ui::Msg::Close: CloseDialog(d); return 1;
    default: return 0;
  }
}

} // namespace

int ShowMarginsDialog(ui::Dialog owner) {
  const ui::Dialog d = ui::createDialog(owner, Text(137), {0, 0, 402, 207}, ui::CentreOnOwner);
  // When the dialog cannot be created nothing is shown and 0 is returned, the same value as a
  // normal end.
  if (!d) return 0;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, ui::PictureRef(icon.Width(), icon.Height(), icon.Data()));
  ui::buildControls(d, kControls, [](int n) { return Text(n); });

  // The printer to ask is fixed here; a later change in the main window's printer list takes
  // effect only when the dialog is opened again.
  DialogState state{PrinterToAsk()};
  if (state.printer.empty()) ui::enable(d, GetPrinterMarginsButton, false);

  const MarginUnit unit = CurrentUnit();
  const PageGeometry& page = Page();
  // The opening figures come from the stored margins, so a dialog closed without OK reopens with
  // the stored values, not with what was typed.
  ShowFigures(d, OpeningFigures(ReadStoredMargins(), page.paperWidthPt, page.paperHeightPt, unit));
  ui::setText(d, MarginsUnitLabel, Text(MarginUnitText(unit)));

  // The callback holds `state` by reference; this stays valid because the modal run ends before
  // this function returns.
  ui::runModal(d, [&state](ui::Dialog dlg, const ui::Message& m) { return MarginsDialogProc(dlg, m, state); });
  return 0;
}

} // namespace shell
