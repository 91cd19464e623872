/*
 * Handles the main dialog's messages. Init starts a one-second timer and checks the print-white
 * box; each tick fills the printer list when it is empty and offers printing only while an image
 * is loaded. Close closes the window; Destroy stores its position and size in the "Active"
 * settings; commands go to HandleCommand, which handles only the Exit menu item.
 */
#include "shell/main_dialog_proc.h"

#include "image/image_state.h"
#include "platform/number_forms.h"
#include "shell/close_dialog.h"
#include "shell/main_menu_ids.h"
#include "shell/main_window.h"
#include "shell/main_window_ids.h"
#include "shell/printer_in_use.h"
#include "shell/settings_storage.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "ui/timers.h"

namespace shell {

namespace {

void SetPrintingOffered(ui::Dialog d, bool on) {
  ui::enable(d, PrintButton, on);
  ui::enable(d, PatternPrintButton, on);
  ui::setMenuItemEnabled(d, CmdPrint, on);
  ui::setMenuItemEnabled(d, CmdPrintBlankPage, on);
}

// The commands of the controls and the menu. Only Exit is handled so far;
// the rest of the window's commands join here.
int HandleCommand(ui::Dialog d, const ui::Message& m) {
  if (m.notify == ui::Notify::Menu && m.id == CmdExit) {
    CloseDialog(d);
    return 1;
  }
  return 0;
}

} // namespace

void RunPrintStateTimer(ui::Dialog d) {
  // Fills the printer list only while its text is empty, so a chosen printer is not reset by later
  // ticks.
  if (ui::text(d, PrinterCombo).empty()) FillPrinterCombo(d);
  ui::enable(d, PrinterCombo, true);
  SetPrintingOffered(d, true);
  // Enabled first, then turned off when no image is loaded, so on each tick the print controls
  // match the image state.
  if (!image::ImageState().imageLoaded) SetPrintingOffered(d, false);
}

void SaveMainWindowGeometry(ui::Dialog d) {
  const ui::Rect outer = ui::outerRect(d);
  const MainWindowLayout& layout = MainWindow().layout;
  WriteUserSetting("Active", "L_Used_X", platform::PlainNumber(outer.x));
  WriteUserSetting("Active", "L_Used_Y", platform::PlainNumber(outer.y));
  // Position comes from the window's outer rectangle, but size comes from the stored layout values
  // rather than from that rectangle.
  WriteUserSetting("Active", "L_Used_H", platform::PlainNumber(layout.mainDialogHeight));
  WriteUserSetting("Active", "L_Used_W", platform::PlainNumber(layout.mainDialogWidth));
  WriteUserSetting("Active", "T_Used_W", platform::PlainNumber(layout.savedPreviewWidth));
}

int MainDialogProc(ui::Dialog d, const ui::Message& m) {
  switch (m.kind) {
  case ui::Msg::Init:
    ui::setTimer(d, kPrintStateTimer, 1000);
    ui::setChecked(d, PrintWhiteCheck, true);
    return 1;
  case ui::Msg::Timer:
    // Ticks of other timers are left unhandled.
    if (m.id != kPrintStateTimer) return 0;
    RunPrintStateTimer(d);
    return 1;
  case ui::Msg::Close:
    CloseDialog(d);
    return 1;
  case ui::Msg::Destroy:
    SaveMainWindowGeometry(d);
    return 0;
  case ui::Msg::Command:
    return HandleCommand(d, m);
  default:
    return 0;
  }
}

} // namespace shell
