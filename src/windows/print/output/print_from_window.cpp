/*
 * Runs the main window's Print and Print Blank page commands. PrintCurrentImageFromWindow settles
 * the typed fields and reads a PrintRequest and the separation controls from the window and the
 * user settings. In pattern mode it checks and builds the pattern mask, then builds the print
 * planes and passes them, with hooks bound to the window, to PrintCurrentImage. The hooks send
 * progress, status, copies, statistics and errors back to the main window and to [Stats]. Each
 * failure before sending resets the progress bar and shows an error box captioned with text 0.
 */
#include "windows/print/output/print_from_window.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "image/grids/image_state.h"
#include "image/separation/separation.h"
#include "image/separation/separation_settings.h"
#include "pattern/mask/pattern_mask.h"
#include "print/output/print_command.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_lookup.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "windows/pattern/mask/main_window_mask.h"
#include "windows/print/statistics/print_statistics.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"
#include "windows/shell/window/typed_sizes.h"

namespace print {

namespace {

// Language text number whose text the separations receive as foilMediaText.
constexpr int kTextFoilMedium = 198;
constexpr std::string_view kSeparationRefused =
    "The print was not sent to the printer.\nThe print data of this picture could not be made: there is not "
    "enough memory for them, or the picture is not complete.";

constexpr std::string_view kPatternWithoutToner =
    "The pattern leaves no toner on the picture.\nUnable to print the pattern";

// localtime_r fills a zeroed tm from the current time without a shared static result.
std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Everything the job takes from the window, read once as the print starts.
PrintRequest RequestFromWindow(ui::Dialog d) {
  using namespace shell;
  PrintRequest r;
  r.caption = ui::caption(d);
  r.programTitle = Text(0);
  r.xCopiesText = ui::text(d, XCopyEdit);
  r.yCopiesText = ui::text(d, YCopyEdit);
  r.copiesText = ui::text(d, CopiesEdit);
  r.paperText = ui::text(d, PaperSizeCombo);
  // customPaper is false when the paper text is not found by LookUpPaper.
  const auto paper = LookUpPaper(r.paperText);
  r.customPaper = paper && paper->custom;
  r.trayText = ui::text(d, TrayCombo);
  r.mediaText = ui::text(d, MediaTypeCombo);
  r.faceUpExit = ui::isChecked(d, FaceUpExitCheck);
  r.optimalLayout = ui::isChecked(d, OptimalLayoutCheck);
  r.printerName = ui::text(d, PrinterCombo);
  r.printerModel = PrinterModel();
  // The printer family comes from the Print button's user slot, not from a setting.
  r.printerFamily = static_cast<int>(ui::userSlot(d, PrintButton, PrinterFamilySlot));
  r.page = Page();
  r.statsOption = ReadUserSetting("Stats", "Option");
  r.localTime = LocalTimeNow();
  // The image size is taken from the image state as it stands when the request is made.
  r.imageWidthPx = image::ImageState().imageWidthPx;
  r.imageHeightPx = image::ImageState().imageHeightPx;
  return r;
}

image::SeparationControls SeparationControlsOf(ui::Dialog d) {
  using namespace shell;
  image::SeparationControls c;
  c.whiteDensityLabel = ui::text(d, WhiteDensityValueLabel);
  c.whiteThresholdLabel = ui::text(d, WhiteThresholdValueLabel);
  c.brightnessLabel = ui::text(d, BrightnessValueLabel);
  c.contrastLabel = ui::text(d, ContrastValueLabel);
  c.thresholdOn = ui::isChecked(d, ThresholdOnCheck);
  c.printWhite = ui::isChecked(d, PrintWhiteCheck);
  c.printCmy = ui::isChecked(d, PrintCmyCheck);
  c.blackRemoval = ui::isChecked(d, BlackRemovalCheck);
  c.rotate = ui::isChecked(d, RotateCheck);
  c.mediaTypeText = ui::text(d, MediaTypeCombo);
  c.foilMediaText = Text(kTextFoilMedium);
  // filmMediaFlag is the Background Removal check's user slot, not its checked state.
  c.filmMediaFlag = static_cast<int>(ui::userSlot(d, BackgroundRemovalCheck, FilmMediaFlagSlot));
  c.printerModel = PrinterModel();
  // The Pattern Print Setup dialog sets this slot to 1 around its print command; a Print started
  // from the main window itself reads whatever the slot holds then.
  c.patternPrintMode = static_cast<int>(ui::userSlot(d, PatternPrintButton, PatternPrintModeSlot));
  return c;
}

void ShowProgress(ui::Dialog d, int percent) { ui::setProgress(d, shell::ProgressBar, percent); }

// No event loop runs while a print is made, so the texts are painted at once.
void ShowStatus(ui::Dialog d, std::string_view text) {
  ui::setText(d, shell::StatusLabel, text);
  ui::repaintNow(d, shell::StatusLabel);
}

// The blank page uses the default WhiteLast; the image print passes the order from its separation
// settings, and the statistics hook counts in that order.
PrintHooks HooksForWindow(ui::Dialog d, image::TonerOrder order = image::TonerOrder::WhiteLast) {
  PrintHooks hooks;
  hooks.progress = [d](int percent) { ShowProgress(d, percent); };
  hooks.status = [d](std::string_view text) { ShowStatus(d, text); };
  // Each statistic the job reports is written under its key in [Stats].
  hooks.writeStat = [](std::string_view key, std::string_view value) { shell::WriteUserSetting("Stats", key, value); };
  hooks.setCopiesText = [d](std::string_view text) { ui::setText(d, shell::CopiesEdit, text); };
  hooks.showStatistics = [d, order](const TonerCount& sheet, const SheetSizePt& size) {
    ComputePrintStatistics(d, sheet, size, order);
  };
  hooks.showError = [](std::string_view message) {
    ui::messageBox(message, shell::Text(0), ui::MsgIcon::Error);
  };
  return hooks;
}

// Texts are looked up by number whenever the job asks, not copied now.
TextLookup LanguageLookup() {
  return [](int number) { return shell::Text(number); };
}

} // namespace

void PrintCurrentImageFromWindow(ui::Dialog main) {
  // Without a loaded image nothing happens, not even a message.
  if (!image::ImageState().imageLoaded) return;
  // The typed fields are settled before any control is read for the request.
  shell::SettleTypedFields(main);
  const PrintRequest request = RequestFromWindow(main);
  const image::SeparationSettings settings = image::ReadSeparationSettings(SeparationControlsOf(main));
  image::PatternMask mask;
  // In pattern mode two checks stop the print before any plane is built: first a shape missing
  // from the library, then a mask that leaves no toner.
  if (settings.patternMode) {
    if (const std::optional<std::string> missing = pattern::MissingPatternShape()) {
      ShowProgress(main, 0);
      ui::messageBox("Shape \"" + *missing + "\" is not in the shape library.\nUnable to print the pattern",
                     shell::Text(0), ui::MsgIcon::Error);
      return;
    }
    mask = pattern::BuildPrintPatternMask();
    if (pattern::MaskLeavesNoToner(mask)) {
      ShowProgress(main, 0);
      ui::messageBox(kPatternWithoutToner, shell::Text(0), ui::MsgIcon::Error);
      return;
    }
  }
  image::PrintRaster raster;
  // The plane building reports on the same progress bar; false means the print data could not be
  // made.
  const bool built =
      image::BuildPrintPlanes(settings, mask, raster, [main](int percent) { ShowProgress(main, percent); });
  if (!built) {
    ShowProgress(main, 0);
    ui::messageBox(kSeparationRefused, shell::Text(0), ui::MsgIcon::Error);
    return;
  }
  PrintCurrentImage(request, raster, LanguageLookup(), HooksForWindow(main, settings.tonerOrder));
}

void PrintBlankPageFromWindow(ui::Dialog main) {
  // The blank page has no image check and no separations, and it keeps the default toner order.
  PrintBlankPage(RequestFromWindow(main), LanguageLookup(), HooksForWindow(main));
}

} // namespace print
