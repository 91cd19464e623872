/*
 * Routes notifications from the main window's controls to their actions. HandleControlCommand
 * takes the media, tray, paper-size and printer lists by id first. Only clicks go further: to the
 * white-control handler, or to HandleClick, which switches on the button or check-box id, then
 * tries the alignment grid and the swatches. Most paths end in DrawPagePreview or
 * RedrawFromWindow, so the preview follows each change. The actions share the image state's
 * imageLoaded flag, the [Active] user settings and two per-window slots: the preview background
 * index and the alignment code.
 */
#include "windows/shell/window/main_control_commands.h"

#include "image/grids/image_state.h"
#include "image/loading/crop_image.h"
#include "platform/number_forms.h"
#include "shell/page_setup/media_presets.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "shell/settings/startup_steps.h"
#include "ui/application.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/image/loading/image_open_commands.h"
#include "windows/pattern/setup/pattern_setup_dialog.h"
#include "windows/print/output/print_from_window.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/media_presets_apply.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/page_setup/redraw_from_window.h"
#include "windows/shell/page_setup/size_fields.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"
#include "windows/shell/window/white_controls.h"

#include <array>
#include <string>

namespace shell {

namespace {

// Swatch buttons are numbered 1 to 17 from SwatchButtonBase.
constexpr int kSwatchCount = 17;

// One cell of the alignment grid: its control id and the code it adds to CheckedAlignmentCode.
struct AlignmentCell {
  int id;
  int code;
};
// The codes are distinct and summed over checked cells, so one checked cell gives its own code and
// none gives 0.
constexpr std::array<AlignmentCell, 9> kAlignmentCells = {{
    {AlignCentreOption, 1}, {AlignTopCentreOption, 2}, {AlignTopRightOption, 3},
    {AlignTopLeftOption, 4}, {AlignMiddleLeftOption, 5}, {AlignMiddleRightOption, 6},
    {AlignBottomCentreOption, 7}, {AlignBottomRightOption, 8}, {AlignBottomLeftOption, 9},
}};

bool IsAlignmentCell(int id) {
  for (const auto& cell : kAlignmentCells) {
    if (cell.id == id) return true;
  }
  return false;
}

// Maps a swatch id to its number 1 to 17. Any other id gives 0, which HandleClick reads as "not a
// swatch". For example SwatchButtonBase + 3 gives 3, while SwatchButtonBase itself or + 18 gives
// 0.
int SwatchIndexOf(int id) {
  const int index = id - SwatchButtonBase;
  return index >= 1 && index <= kSwatchCount ? index : 0;
}

// Progress callback for the crop, shown on the main window's bar.
void ProgressTo(ui::Dialog d, int percent) { ui::setProgress(d, ProgressBar, percent); }

// The printer shown in the list is stored before printing starts.
void PrintClicked(ui::Dialog d) {
  StoreShownPrinter(d);
  ui::setFocus(d, ZoomEdit);
  print::PrintCurrentImageFromWindow(d);
}

// SelEndOk applies the chosen preset in full. Every other notification from the list only refits
// the single copy and redraws the preview, under a busy cursor.
void MediaTypeNotified(ui::Dialog d, ui::Notify notify) {
  if (notify == ui::Notify::SelEndOk) {
    ApplyShownMedium(d);
    return;
  }
  ui::setBusyCursor(true);
  RefitSingleCopy(d);
  DrawPagePreview(d);
  ui::setBusyCursor(false);
}

// Automatic Tile stands in for the rotation when the copies were set by
// hand, so the counts are laid out anew for the turned image.
void RotateClicked(ui::Dialog d) {
  // LeadingNumber reads the number at the start of each copy field. For example "2" across and "3"
  // down gives 6, which is more than 1, so Automatic Tile is switched on for the rebuild and off
  // again afterwards. A single copy, or Automatic Tile already on, leaves the box alone.
  const double across = platform::LeadingNumber(ui::text(d, XCopyEdit));
  const double down = platform::LeadingNumber(ui::text(d, YCopyEdit));
  const bool tileHere = !ui::isChecked(d, AutoTileCheck) && across * down > 1;
  if (tileHere) ui::setChecked(d, AutoTileCheck, true);
  FillGridsFromWindow(d);
  WriteSizeFields(d);
  RedrawFromWindow(d);
  if (tileHere) ui::setChecked(d, AutoTileCheck, false);
}

// A box whose reload failed shows again what the picture on screen was
// loaded with.
void UndoClick(ui::Dialog d, int box) { ui::setChecked(d, box, !ui::isChecked(d, box)); }

// With no picture on screen the flag is cleared and nothing is reloaded. Otherwise the Rotate box
// and the [Active] "Crop" value are read before the reload, and both are put back once it has
// worked.
void FlipClicked(ui::Dialog d) {
  if (image::CaptionShowsNoImage(d)) {
    image::ImageState().imageLoaded = false;
    return;
  }
  const bool rotate = ui::isChecked(d, RotateCheck);
  const double crop = platform::LeadingNumber(ReadUserSetting("Active", "Crop"));
  // The reload runs with the flip box as now clicked. On failure the box is turned back to match
  // the picture still shown.
  if (!image::ReloadCurrentImage(d, image::BackgroundRemovalRequested(d))) {
    UndoClick(d, FlipCheck);
    RedrawFromWindow(d); // a failure on the profiles reset the window
    return;
  }
  if (rotate) ui::setChecked(d, RotateCheck, true);
  // A crop value above 0 re-crops the reloaded picture, with a margin of 2 in the unit in force.
  // The size fields change only when a crop happened, and the setting is written as "1" either
  // way.
  if (crop > 0) {
    image::CropInputs in;
    in.margin = 2;
    in.unit = UnitInForce();
    in.progress = [d](int percent) { ProgressTo(d, percent); };
    const image::CropResult r = image::CropImageToContent(image::ImageState(), Page(), in);
    if (r.cropped) {
      ui::setText(d, XSizeEdit, r.xSizeText);
      ui::setText(d, YSizeEdit, r.ySizeText);
    }
    WriteUserSetting("Active", "Crop", "1");
  }
  FillGridsFromWindow(d);
  RedrawFromWindow(d);
}

// Without a picture there is nothing to reload: the current picture's file
// would be opened behind the user's back, or a stale entry reported. The box
// then goes back, as it does when the reload fails: it shows the request
// the picture on screen was loaded with.
void BackgroundRemovalClicked(ui::Dialog d) {
  if (!image::ImageState().imageLoaded) {
    UndoClick(d, BackgroundRemovalCheck);
    return;
  }
  if (!image::ReloadCurrentImage(d, ui::isChecked(d, BackgroundRemovalCheck))) UndoClick(d, BackgroundRemovalCheck);
  RedrawFromWindow(d); // a failure on the profiles reset the window
}

// Automatic Tile owns the copy counts while on, so their fields are disabled. The preview is drawn
// only when it is turned on.
void AutoTileClicked(ui::Dialog d) {
  const bool on = ui::isChecked(d, AutoTileCheck);
  ui::enable(d, XCopyEdit, !on);
  ui::enable(d, YCopyEdit, !on);
  if (on) DrawPagePreview(d);
}

// 50 is the trackbar's middle position, which its label shows as "0%".
void ResetTrackbar(ui::Dialog d, int trackbar, int label) {
  ui::setPosition(d, trackbar, 50);
  ui::setText(d, label, "0%");
  DrawPagePreview(d);
}

// The copies go back to 1 by 1 before the fit, so the fit sizes one image to the page.
void FitToPageClicked(ui::Dialog d) {
  ui::setText(d, XCopyEdit, "1");
  ui::setText(d, YCopyEdit, "1");
  FitImageToPage(d);
  DrawPagePreview(d);
}

// Clicking the swatch already in use returns at once, so the background bitmap is not rebuilt.
void SwatchClicked(ui::Dialog d, int index) {
  if (ui::windowSlot(d, PreviewBackgroundIndexSlot) == index) return;
  ui::setWindowSlot(d, PreviewBackgroundIndexSlot, index);
  RebuildPreviewBackground(d);
  DrawPagePreview(d);
}

// Buttons and check boxes act on clicks only.
int HandleClick(ui::Dialog d, int id) {
  switch (id) {
  case PrintButton: PrintClicked(d); return 1;
  case PatternPrintButton:
    pattern::ShowPatternSetupDialog(d, print::PrintCurrentImageFromWindow);
    DrawPagePreview(d);
    return 1;
  case MirrorCheck:
    RefreshSizeFields(d);
    RedrawFromWindow(d);
    return 1;
  case RotateCheck: RotateClicked(d); return 1;
  case FlipCheck: FlipClicked(d); return 1;
  case BackgroundRemovalCheck: BackgroundRemovalClicked(d); return 1;
  case GuardAreaCheck:
  case BlackRemovalCheck:
  case PatternPreviewCheck:
  case OptimalLayoutCheck: DrawPagePreview(d); return 1;
  case AutoTileCheck: AutoTileClicked(d); return 1;
  case BrightnessResetButton: ResetTrackbar(d, BrightnessTrackbar, BrightnessValueLabel); return 1;
  case ContrastResetButton: ResetTrackbar(d, ContrastTrackbar, ContrastValueLabel); return 1;
  case FitToPageButton: FitToPageClicked(d); return 1;
  default: break;
  }
  // The grid's code is kept in a user slot of the centre cell, whichever cell was clicked.
  if (IsAlignmentCell(id)) {
    ui::setUserSlot(d, AlignCentreOption, AlignmentCodeSlot, CheckedAlignmentCode(d));
    DrawPagePreview(d);
    return 1;
  }
  if (const int index = SwatchIndexOf(id)) {
    SwatchClicked(d, index);
    return 1;
  }
  return 0;
}

} // namespace

// The order matters: the preset is applied for the printer model, then the white controls and the
// margins follow it. After that come the orientation boxes and the refit, and last the full
// redraw. Focus moves to swatch 15 before any of this.
void ApplyShownMedium(ui::Dialog d) {
  ui::setBusyCursor(true);
  ui::setFocus(d, SwatchButton(15));
  ApplyMediaType(d, ui::text(d, MediaTypeCombo), PrinterModel());
  SettleWhiteControlsAfterMedium(d);
  MigrateBottomMargin();
  FollowStoredMargins(d);
  // The grids follow the preset's Mirror before the refit: keeping the size
  // in whole points can take it a fraction past the printable area.
  FollowOrientationBoxes(d);
  RefitSingleCopy(d);
  RedrawFromWindow(d);
  ui::setBusyCursor(false);
}

// Sums the codes of all checked cells, so with the usual single checked cell it is that cell's
// code, and 0 when none is checked.
int CheckedAlignmentCode(ui::Dialog d) {
  int code = 0;
  for (const auto& cell : kAlignmentCells) {
    if (ui::isChecked(d, cell.id)) code += cell.code;
  }
  return code;
}

// The four lists are matched by id whatever their notification. The tray list stores its shown
// text in [Active] "Tray" only on SelEndOk.
int HandleControlCommand(ui::Dialog d, const ui::Message& m) {
  switch (m.id) {
  case MediaTypeCombo: MediaTypeNotified(d, m.notify); return 1;
  case TrayCombo:
    if (m.notify != ui::Notify::SelEndOk) return 0;
    WriteUserSetting("Active", "Tray", ui::text(d, TrayCombo));
    ui::setFocus(d, SwatchButton(15));
    return 1;
  case PaperSizeCombo:
    if (m.notify != ui::Notify::SelEndOk) return 0;
    ApplyPaperSize(d);
    return 1;
  case PrinterCombo: return 0; // read when printing
  default: break;
  }
  // Controls other than the lists act on clicks only; other notifications return 0.
  if (m.notify != ui::Notify::Clicked) return 0;
  if (IsWhiteControl(m.id)) {
    HandleWhiteControlCommand(d, m.id);
    return 1;
  }
  return HandleClick(d, m.id);
}

} // namespace shell
