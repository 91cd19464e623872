#include "windows/shell/window/show_main_dialog.h"

#include <filesystem>
#include <string>

#include "image/curves/tone_curves.h"
#include "image/grids/image_state.h"
#include "pattern/mask/pattern_mask.h"
#include "print/printer/printer_model.h"
#include "raster/draw.h"
#include "resources/bitmaps.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/media_presets.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "shell/settings/stored_settings_repairs.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "windows/image/loading/image_open_commands.h"
#include "windows/image/preview/preview_render_window.h"
#include "windows/pattern/mask/main_window_mask.h"
#include "windows/shell/page_setup/custom_paper_dialog.h"
#include "windows/shell/page_setup/margins_dialog.h"
#include "windows/shell/page_setup/media_presets_apply.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/page_setup/size_fields.h"
#include "windows/shell/settings/settings_to_controls.h"
#include "windows/shell/window/main_dialog_proc.h"
#include "windows/shell/window/main_menu.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window.h"
#include "windows/shell/window/main_window_controls.h"
#include "windows/shell/window/main_window_geometry.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"
#include "windows/shell/window/printer_model_controls.h"

namespace shell {

namespace {

constexpr int kCheckerboardIndex = 17;

// Place and size (stored or centred), the window and its icon.
ui::Dialog CreateMainWindow(ui::Dialog parent) {
  MainWindowLayout& layout = MainWindow().layout;
  const WindowPlace place = ApplyStoredGeometry(ReadStoredGeometry(), ui::desktopSize(), ui::virtualDesktop(), layout);
  const ui::Size client = MainWindowClientSize(layout);
  const ui::Dialog d = ui::createDialog(parent, MainDialogCaption(), {place.x, place.y, client.w, client.h},
                                        ui::Resizable | ui::MinimizeBox);
  MainWindow().dialog = d;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  return d;
}

// Defaults when there are no settings yet, the repairs, and the A4 page.
void PrepareSettings() {
  if (!UserSettingsExist()) WriteDefaultSettings();
  RepairPatternSettings();
  PageGeometry& page = Page();
  page.paperWidthPt = 595;
  page.paperHeightPt = 842;
  const CountedMargins m = RepairStoredMargins(page.paperWidthPt, page.paperHeightPt);
  page.printableWidthPt = 595 - (m.left + m.right);
  page.printableHeightPt = 842 - (m.top + m.bottom);
}

// The start-up record (defaults written when missing or too old) and the menu.
StartupSettings ReadStartupRecord() {
  StartupSettings record;
  RecentFiles recent;
  if (UserSettingsExist()) {
    ReadStartupSettings(record, recent);
    if (record.version < 2.2f) WriteDefaultSettings();
  } else {
    WriteDefaultSettings();
  }
  record = StartupSettings{};
  ReadStartupSettings(record, recent);
  BuildMainMenu(recent);
  return record;
}

// Media, tray and paper lists.
void FillLists(ui::Dialog d) {
  SetMediaTypeComboTexts(d);
  for (int i = 0; i < 3; ++i) ui::insertItem(d, TrayCombo, i, Text(121 + i));
  ui::setSelection(d, TrayCombo, 0);
  ui::setSelection(d, MediaTypeCombo, 0);
  FillPaperSizeList(d, PrinterModel());
}

// The checkerboard page background, built at the page's size as every later
// one is, so the first page drawn is laid out as the ones after it. The
// control shows the checkerboard with the empty page at its top left.
void PreparePreview(ui::Dialog d) {
  ui::setWindowSlot(d, PreviewBackgroundIndexSlot, kCheckerboardIndex);
  RebuildPreviewBackground(d);
  raster::BitmapBits background = ui::picture(d, PreviewGraphic);
  FillBackgroundCheckerboard(background);

  const int previewWidth = MainWindow().layout.previewWidth;
  const ui::Size size = PagePictureSize(previewWidth);
  const raster::BitmapBits source = resources::Bitmap(PagePictureNumber(previewWidth));
  raster::StretchRect(background, 0, 0, size.w, size.h, source, 0, 0, source.Width(), source.Height());
  ui::setPicture(d, PreviewGraphic, background);
}

// Slider steps; brightness and contrast at their middle (0%).
void PrepareTrackbars(ui::Dialog d) {
  ui::setPageSize(d, WhiteDensityTrackbar, 10);
  ui::setPageSize(d, WhiteThresholdTrackbar, 10);
  for (int id : {BrightnessTrackbar, ContrastTrackbar}) {
    ui::setPosition(d, id, 50);
    ui::setPageSize(d, id, 5);
  }
  ui::setText(d, BrightnessValueLabel, "0%");
  ui::setText(d, ContrastValueLabel, "0%");
}

// A rebuild keeps the picture on screen. Flip and the background request
// decided how it was loaded, so the new boxes show them, and the next reload
// loads it as it is shown; the box is offered as the load offered it.
void ShowHowThePictureWasLoaded(ui::Dialog d) {
  const image::State& state = image::ImageState();
  ui::setChecked(d, FlipCheck, state.imageLoaded && state.loadedFlipped);
  image::SetBackgroundRemovalRequest(d, state.imageLoaded && state.loadedWithRemoval);
  ui::setUserSlot(d, BackgroundRemovalCheck, ImageOpaqueFlagSlot, state.imageLoaded && state.imageOpaque ? 1 : 0);
  if (state.imageLoaded) image::OfferBackgroundRemoval(d);
}

// Printers of the model, the family, the record, then the stored printer
// (by the rule a later refill of a list that was late follows too).
void PreparePrinters(ui::Dialog d, const StartupSettings& record) {
  FillPrinterCombo(d);
  ui::setUserSlot(d, PrintButton, PrinterFamilySlot, print::PrinterFamilyOf(PrinterModel()));
  ApplySettingsToControls(d, record);
  SelectStoredPrinter(d, record.printerName);
}

// Nothing to print yet; the start curves and logo.
void PrepareStartState(ui::Dialog d) {
  for (int id : {PrintButton, PatternPrintButton, TotalCopiesEdit}) ui::enable(d, id, false);
  ui::setChecked(d, AutoTileCheck, false);
  ui::setChecked(d, PrintCmyCheck, true);
  for (int cmd : {CmdPrint, CmdPrintBlankPage, CmdTonerOrder}) ui::setMenuItemEnabled(d, cmd, false);

  if (!ApplyTonerOrderOfModel(d)) image::ParseCurvesHex(image::CurrentToneCurves(), image::kWhiteLastCurvesText);
}

// Unit label, the first medium's preset, then the white controls held back.
void PrepareUnitMediaAndWhite(ui::Dialog d) {
  RepairDisplayUnit();
  // The start record carries no unit, so the sizes were shown in mm; a
  // rebuild with a picture loaded shows them in the unit of the label.
  ShowDisplayUnit(d);
  ui::setChecked(d, MirrorCheck, false);
  ApplyMediaType(d, Text(101), PrinterModel());
  ui::setChecked(d, PrintWhiteCheck, false);
  for (int id : {WhiteDensityTrackbar, WhiteThresholdTrackbar, ThresholdOnCheck, DisplayWhiteCheck})
    ui::enable(d, id, false);
  ui::setUserSlot(d, BackgroundRemovalCheck, FilmMediaFlagSlot, 0);
}

} // namespace

std::string MainDialogCaption() {
  const auto& state = image::ImageState();
  // A rebuild while an image is loaded keeps showing its name.
  if (state.imageLoaded && !state.imagePath.empty())
    return Text(0) + " - " + std::filesystem::path(state.imagePath).filename().string();
  return Text(0) + " - " + Text(1);
}

int ShowMainDialog(ui::Dialog parent) {
  const ui::Dialog d = CreateMainWindow(parent);
  image::SetPreviewPatternMaskBuilder([](int w, int h, double scale) { return pattern::BuildPreviewPatternMask(w, h, static_cast<float>(scale)); });
  SetCustomPaperMarginsRunner([](ui::Dialog owner) { ShowMarginsDialog(owner); });
  BuildMainWindowControls(d, MainWindow().layout);
  PrepareSettings();
  AddFaceUpExitCheck(d);
  ui::setChecked(d, AlignCentreOption, true);
  const StartupSettings record = ReadStartupRecord();
  FillLists(d);
  PreparePreview(d);
  PrepareTrackbars(d);
  ShowHowThePictureWasLoaded(d);
  PreparePrinters(d, record);
  PrepareStartState(d);
  PrepareUnitMediaAndWhite(d);
  // The page is drawn when the window starts running (MainDialogProc), once
  // Print White is checked.
  return ui::runModal(d, MainDialogProc);
}

} // namespace shell
