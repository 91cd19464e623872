/*
 * Carries out the main menu's commands. HandleMenuCommand first takes the ranges for recent files
 * 2 to 5 and help documents 1 to 6. The File and Tools commands come next, in one switch. Whatever
 * is left goes to the Utility and Help switch, which ignores unknown ids. Most commands end with a
 * redraw or a preview so the window follows the change. Loading settings fills a zero-initialized
 * record and applies it only when the load reports 1.
 */
#include "windows/shell/window/main_menu_commands.h"

#include "image/grids/image_state.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/image/colour/profile_commands.h"
#include "windows/image/curves/colour_adjust_dialog.h"
#include "windows/image/dialogs/black_removal_dialog.h"
#include "windows/image/dialogs/jpeg_threshold_dialog.h"
#include "windows/image/loading/image_open_commands.h"
#include "windows/pattern/setup/pattern_setup_dialog.h"
#include "windows/print/output/print_from_window.h"
#include "windows/print/printer/printer_mode_dialog.h"
#include "windows/print/statistics/statistics_setup_dialog.h"
#include "windows/shell/dialogs/about_dialog.h"
#include "windows/shell/dialogs/toner_order_dialog.h"
#include "windows/shell/dialogs/units_dialog.h"
#include "windows/shell/language/language_dialog.h"
#include "windows/shell/page_setup/custom_paper_dialog.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/margins_dialog.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/page_setup/redraw_from_window.h"
#include "windows/shell/page_setup/size_fields.h"
#include "windows/shell/settings/settings_files.h"
#include "windows/shell/settings/settings_to_controls.h"
#include "windows/shell/window/close_dialog.h"
#include "windows/shell/window/help_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/printer_in_use.h"

namespace shell {

namespace {

// Preview background index 17, the last swatch, is the one shown as a checkerboard.
constexpr int kCheckerboardIndex = 17;

// Printing is offered or withdrawn by whether an image is loaded after the open, so a cancelled or
// failed open is covered too.
void OpenFile(ui::Dialog main) {
  image::OpenImageFromDialog(main);
  image::OfferPrinting(main, image::ImageState().imageLoaded);
  RedrawFromWindow(main);
}

// Without a loaded image the command does nothing. Otherwise the shown printer is stored first, as
// for the Print button.
void Print(ui::Dialog main) {
  if (!image::ImageState().imageLoaded) return;
  StoreShownPrinter(main);
  print::PrintCurrentImageFromWindow(main);
}

// After new margins the copy count is lowered to what fits, then the single copy is refitted.
void PrintMargins(ui::Dialog main) {
  ShowMarginsDialog(main);
  LowerCopiesToFit(main);
  RefitSingleCopy(main);
  DrawPagePreview(main);
}

// entry is 1-based, 1 to 5.
void ReopenRecent(ui::Dialog main, int entry) {
  image::ReopenRecentEntry(main, entry);
  RedrawFromWindow(main);
}

// The Black Removal box is checked before the dialog opens, so the preview drawn afterwards uses
// the removal.
void BlackRemoval(ui::Dialog main) {
  ui::setChecked(main, BlackRemovalCheck, true);
  image::ShowBlackRemovalDialog(main);
  DrawPagePreview(main);
}

void CustomPaperSize(ui::Dialog main) {
  // The printer family is kept in a user slot of the Print button. The custom paper shown before
  // the dialog is passed to the list refresh afterwards.
  const int family = static_cast<int>(ui::userSlot(main, PrintButton, PrinterFamilySlot));
  const auto shownBefore = ShownCustomPaper(main);
  ShowCustomPaperDialog(main, PrinterModel(), family);
  RefreshPaperSizeList(main, PrinterModel(), shownBefore);
}

void LoadSettings(ui::Dialog main, bool builtIn) {
  // Value-initialized, so the record is zero-filled as the load functions require.
  StartupSettings record{};
  const int status = builtIn ? LoadBuiltInSettingsFile(main, record) : LoadSettingsFile(main, record);
  ApplyLoadedSettings(main, status, record);
}

void LoadDefaults(ui::Dialog main) {
  LoadDefaultSettings(main);
  RedrawFromWindow(main);
}

// File and Tools menu commands that are one call or a short sequence.
bool HandleFileOrTools(ui::Dialog main, int command) {
  switch (command) {
  case CmdOpenFile: OpenFile(main); return true;
  case CmdPrint: Print(main); return true;
  case CmdPrintMargins: PrintMargins(main); return true;
  case CmdPrintBlankPage: print::PrintBlankPageFromWindow(main); return true;
  case CmdExit: CloseDialog(main); return true;
  // Entry 1 has its own case, while entries 2 to 5 are taken by range in HandleMenuCommand, and
  // both end in ReopenRecent.
  case CmdRecentFile1: ReopenRecent(main, 1); return true;
  case CmdJpegSettings: image::ShowJpegThresholdDialog(main); return true;
  case CmdBlackRemoval: BlackRemoval(main); return true;
  case CmdDefaultProfiles:
    image::WriteDefaultProfileNames();
    ReloadForNewProfiles(main);
    return true;
  case CmdInputProfile:
    image::ChooseInputProfile(main);
    ReloadForNewProfiles(main);
    return true;
  case CmdOutputProfile:
    image::ChooseOutputProfile(main);
    ReloadForNewProfiles(main);
    return true;
  // The dialog gets a callback that redraws the main window from its current state.
  case CmdColourAdjust: image::ShowColourAdjustDialog(main, [main] { RedrawFromWindow(main); }); return true;
  case CmdCustomPaperSize: CustomPaperSize(main); return true;
  case CmdUnits:
    ShowUnitsDialog(main);
    ShowDisplayUnit(main);
    return true;
  case CmdPatternPrintSetup:
    pattern::ShowPatternSetupDialog(main, print::PrintCurrentImageFromWindow);
    DrawPagePreview(main);
    return true;
  case CmdSaveSettings: SaveSettingsFile(main); return true;
  case CmdLoadSettings: LoadSettings(main, false); return true;
  case CmdLoadBuiltInSettings: LoadSettings(main, true); return true;
  case CmdLoadDefaults: LoadDefaults(main); return true;
  default: return false;
  }
}

void HandleUtilityOrHelp(ui::Dialog main, int command) {
  switch (command) {
  case CmdPrinterMode: print::ShowPrinterModeDialog(main); break;
  // A choice redraws inside the dialog, before its message shows.
  case CmdTonerOrder: ShowTonerOrderDialog(main); break;
  case CmdStatisticsSetup: print::ShowStatisticsSetupDialog(main); break;
  // A language change rebuilds the main window from inside the dialog.
  case CmdLanguage: ShowLanguageDialog(main); break;
  case CmdHelpFile: OpenHelpFile(); break;
  case CmdAbout: ShowAboutDialog(main); break;
  default: break;
  }
}

} // namespace

// Without an image on screen the new profiles wait for the next load. With one, the recent image
// is reopened so they take effect, then the window is redrawn.
void ReloadForNewProfiles(ui::Dialog main) {
  if (image::CaptionShowsNoImage(main)) return;
  image::ReopenRecentImage(main);
  RedrawFromWindow(main);
}

void ApplyLoadedSettings(ui::Dialog main, int status, const StartupSettings& record) {
  // Any status but 1, such as a cancel (0), leaves the window untouched.
  if (status != 1) return;
  ApplySettingsToControls(main, record);
  // Only the checkerboard follows a new paper proportion here; a coloured
  // page keeps its bitmap until the next paper or swatch change.
  if (ui::windowSlot(main, PreviewBackgroundIndexSlot) == kCheckerboardIndex) RebuildPreviewBackground(main);
  RedrawFromWindow(main);
}

void HandleMenuCommand(ui::Dialog main, int command) {
  // The entry number is counted from CmdRecentFile1. For example CmdRecentFile1 + 2 gives entry 3.
  if (command >= CmdRecentFile2 && command <= CmdRecentFile5) {
    ReopenRecent(main, command - CmdRecentFile1 + 1);
    return;
  }
  // CmdHelpDocument1 + k opens document k + 1.
  if (command >= CmdHelpDocument1 && command <= CmdHelpDocument6) {
    OpenHelpDocument(command - CmdHelpDocument1 + 1);
    return;
  }
  if (HandleFileOrTools(main, command)) return;
  HandleUtilityOrHelp(main, command);
}

} // namespace shell
