// ApplyPaperSize: the main window's handler for a paper chosen in its list.
#include "shell/page_setup/paper_sizes.h"

#include "platform/number_forms.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/fit_to_page.h"
#include "shell/language/language_texts.h"
#include "shell/window/main_window_ids.h"
#include "shell/page_setup/media_presets.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/page_preview.h"
#include "ui/controls.h"

namespace shell {

// Order matters: the margins are reset before the paper changes, and the printable area is taken
// from the margins stored by then. The image is fitted before the preview is drawn, so the fit
// sees the new area.
void ApplyPaperSize(ui::Dialog mainDialog) {
  // The ZUP Special 2 and hot-stamp foil media keep the margins they have.
  const std::string medium = ui::text(mainDialog, MediaTypeCombo);
  // Any other medium returns to the default margins each time a paper is chosen.
  if (medium != Text(kTextZupSpecial2) && medium != Text(kTextHotStampFoil)) WriteDefaultMargins();
  ui::setFocus(mainDialog, SwatchButton(15));

  PageGeometry& page = Page();
  const std::string item = ui::text(mainDialog, PaperSizeCombo);
  // The table is searched first by the item's six-character key, so a custom name that begins with
  // a table key takes the built-in size here.
  if (const PaperSizeEntry* entry = FindPaperSize(item)) {
    page.paperWidthPt = entry->widthPt;
    page.paperHeightPt = entry->heightPt;
    if (entry->trayLock) LockTray(mainDialog);
  } else if (const auto record = FindCustomPaper(item); record && !IsUsableCustomPaperSize(*record)) {
    RefuseCustomPaper(mainDialog, record->name);
  } else if (record) {
    page.paperWidthPt = static_cast<int>(platform::RoundHalfEven(record->widthPt));
    page.paperHeightPt = static_cast<int>(platform::RoundHalfEven(record->heightPt));
    // The record's margins replace the defaults written above only when its top margin is
    // non-zero.
    if (static_cast<float>(record->top) != 0) {
      WriteStoredMargins({static_cast<float>(record->top), static_cast<float>(record->left),
                          static_cast<float>(record->right), static_cast<float>(record->bottom)});
    }
    if (page.paperHeightPt > 1008) LockTray(mainDialog);
  }

  RebuildPreviewBackground(mainDialog);
  SetPrintableArea(ReadStoredMargins());
  // Fitting runs only when the print exceeds the printable area in either direction.
  if (page.printableHeightPt < page.printHeightPt || page.printableWidthPt < page.printWidthPt) {
    FitImageToPage(mainDialog);
  }
  DrawPagePreview(mainDialog);
}

} // namespace shell
