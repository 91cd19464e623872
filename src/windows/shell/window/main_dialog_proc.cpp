/*
 * Dispatches the main window's messages by kind. Init starts a one-second print-state timer,
 * accepts file drops on the preview, checks Print White, starts resize tracking and draws the
 * first page. Each timer tick refills an empty printer list, at most once a second, and offers
 * printing only while an image is loaded. Scroll messages go to the copy and zoom spinners or the
 * value trackbars. Commands split into menu commands and control commands. Destroy stores the
 * window's place and size in [Active] before the window goes.
 */
#include "windows/shell/window/main_dialog_proc.h"

#include <chrono>

#include "image/grids/image_state.h"
#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "ui/timers.h"
#include "windows/image/loading/image_open_commands.h"
#include "windows/shell/page_setup/copy_spinners.h"
#include "windows/shell/page_setup/redraw_from_window.h"
#include "windows/shell/window/close_dialog.h"
#include "windows/shell/window/main_control_commands.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/main_window_resize.h"
#include "windows/shell/window/printer_in_use.h"
#include "windows/shell/window/slider_labels.h"
#include "windows/shell/window/typed_sizes.h"

namespace shell {

namespace {

// The two print buttons and the two print menu items are always enabled or disabled together.
void SetPrintingOffered(ui::Dialog d, bool on) {
  ui::enable(d, PrintButton, on);
  ui::enable(d, PatternPrintButton, on);
  ui::setMenuItemEnabled(d, CmdPrint, on);
  ui::setMenuItemEnabled(d, CmdPrintBlankPage, on);
}

// Timer messages can pile up behind a long command; the spooler is asked at
// most once a second however many of them arrive.
bool PrinterRefillDue(ui::Dialog d) {
  using Clock = std::chrono::steady_clock;
  // Static, so the last window and time are shared by every call. A call for a different window
  // than the last one is always due.
  static ui::Dialog window;
  static Clock::time_point last{};
  const Clock::time_point now = Clock::now();
  if (window == d && now - last < std::chrono::seconds(1)) return false;
  window = d;
  last = now;
  return true;
}

void StartMainWindow(ui::Dialog d) {
  // 1000 ms, the period the timer's work expects. The id is kPrintStateTimer, which the Timer case
  // checks.
  ui::setTimer(d, kPrintStateTimer, 1000);
  ui::acceptFileDrops(d, PreviewGraphic, true);
  ui::setChecked(d, PrintWhiteCheck, true);
  StartResizeTracking(d);
  // The first page drawn, now that Print White is checked: a rebuild with a
  // picture loaded shows it as it prints.
  RedrawFromWindow(d);
}

// Spinners are matched by id, then any value trackbar. Other scroll sources return 0.
int HandleScroll(ui::Dialog d, const ui::Message& m) {
  switch (m.id) {
  case CopiesSpinner: CopiesSpinProc(d, m.code); return 1;
  case XCopySpinner: XCopySpinProc(d, m.code); return 1;
  case YCopySpinner: YCopySpinProc(d, m.code); return 1;
  case ZoomSpinner: ZoomSpinProc(d, m.code); return 1;
  default: break;
  }
  if (!IsValueTrackbar(m.id)) return 0;
  HandleTrackbarScroll(d, m);
  return 1;
}

// Menu notifications carry a menu command id, and everything else is a control notification.
int HandleCommand(ui::Dialog d, const ui::Message& m) {
  if (m.notify == ui::Notify::Menu) {
    HandleMenuCommand(d, m.id);
    return 1;
  }
  return HandleControlCommand(d, m);
}

} // namespace

// Printing is first offered and then taken back when no image is loaded, so it ends up offered
// exactly while one is. The printer list stays enabled in both cases.
void RunPrintStateTimer(ui::Dialog d) {
  if (ui::text(d, PrinterCombo).empty() && PrinterRefillDue(d)) FillPrinterCombo(d);
  ui::enable(d, PrinterCombo, true);
  SetPrintingOffered(d, true);
  if (!image::ImageState().imageLoaded) SetPrintingOffered(d, false);
}

// X and Y come from the window's outer rectangle. Height and widths come from the stored layout,
// not from the rectangle.
void SaveMainWindowGeometry(ui::Dialog d) {
  const ui::Rect outer = ui::outerRect(d);
  const MainWindowLayout& layout = MainWindow().layout;
  WriteUserSetting("Active", "L_Used_X", platform::PlainNumber(outer.x));
  WriteUserSetting("Active", "L_Used_Y", platform::PlainNumber(outer.y));
  WriteUserSetting("Active", "L_Used_H", platform::PlainNumber(layout.mainDialogHeight));
  WriteUserSetting("Active", "L_Used_W", platform::PlainNumber(layout.mainDialogWidth));
  WriteUserSetting("Active", "T_Used_W", platform::PlainNumber(layout.savedPreviewWidth));
}

// Returns 1 for messages handled here. Timer and drop messages from other sources return 0, and
// Destroy returns 0 after saving the geometry.
int MainDialogProc(ui::Dialog d, const ui::Message& m) {
  switch (m.kind) {
  case ui::Msg::Init: StartMainWindow(d); return 1;
  case ui::Msg::Timer:
    if (m.id != kPrintStateTimer) return 0;
    RunPrintStateTimer(d);
    return 1;
  case ui::Msg::Size: return HandleMainWindowSize(d, {m.width, m.height});
  case ui::Msg::Scroll: return HandleScroll(d, m);
  case ui::Msg::DefaultCommand: HandleEnterKey(d, m.id, m.shift); return 1;
  case ui::Msg::DropFiles:
    if (m.id != PreviewGraphic) return 0;
    image::OpenDroppedImage(d, m.paths);
    return 1;
  case ui::Msg::Close: CloseDialog(d); return 1;
  case ui::Msg::Destroy: SaveMainWindowGeometry(d); return 0;
  case ui::Msg::Command: return HandleCommand(d, m);
  default: return 0; // activation: the window layer keeps and gives back the focus
  }
}

} // namespace shell
