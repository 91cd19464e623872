// The main window's paper list and the handler for a paper chosen in it.
#include "windows/shell/page_setup/paper_sizes_apply.h"

#include "shell/page_setup/paper_sizes.h"

#include "platform/number_forms.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/media_presets.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_lookup.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/message_box.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_window_ids.h"

namespace shell {

void ApplyPaperSize(ui::Dialog mainDialog) {
  // The ZUP Special 2 and hot-stamp foil media keep the margins they have.
  const std::string medium = ui::text(mainDialog, MediaTypeCombo);
  if (medium != Text(kTextZupSpecial2) && medium != Text(kTextHotStampFoil)) WriteDefaultMargins();
  ui::setFocus(mainDialog, SwatchButton(15));

  PageGeometry& page = Page();
  const auto paper = LookUpPaper(ui::text(mainDialog, PaperSizeCombo));
  if (paper && paper->custom && !IsUsableCustomPaperSize(*paper->custom)) {
    RefuseCustomPaper(mainDialog, paper->custom->name);
  } else if (paper) {
    page.paperWidthPt = paper->widthPt;
    page.paperHeightPt = paper->heightPt;
    if (paper->custom && CarriesMargins(*paper->custom)) {
      // Refused margins leave those the paper change wrote (the defaults, or
      // the medium's own) in place; the paper itself is still applied.
      const StoredMargins m = CustomPaperRecordMargins(*paper->custom);
      if (AreUsableMargins(m, page.paperWidthPt, page.paperHeightPt)) {
        WriteStoredMargins(m);
      } else {
        ui::messageBox(UnusableCustomMarginsText(paper->custom->name), Text(0), ui::MsgIcon::Warning);
      }
    }
    if (paper->trayLock) LockTray(mainDialog);
  }

  RebuildPreviewBackground(mainDialog);
  FollowStoredMargins(mainDialog);
  DrawPagePreview(mainDialog);
}


void LockTray(ui::Dialog mainDialog) {
  ui::setSelection(mainDialog, TrayCombo, 1); // item 2, "MultiPurpose Tray"
  ui::enable(mainDialog, TrayCombo, false);
}

void FillPaperSizeList(ui::Dialog mainDialog, std::string_view printerModel) {
  ui::clearItems(mainDialog, PaperSizeCombo);
  int position = 1;
  for (const std::string& item : StandardPaperItems(printerModel)) {
    ui::insertItem(mainDialog, PaperSizeCombo, position - 1, item);
    ++position;
  }
  for (const std::string& name : CustomPaperNames(printerModel)) {
    // A record saved under a built-in item's name (before such names were
    // refused) is never the paper that name stands for: an item for it
    // would apply the built-in paper.
    if (IsBuiltInPaperName(name)) continue;
    ui::insertItem(mainDialog, PaperSizeCombo, position - 1, name);
    ++position;
  }
  int chosen = 0;
  for (int i = 0; i < ui::itemCount(mainDialog, PaperSizeCombo); ++i) {
    if (ui::itemText(mainDialog, PaperSizeCombo, i) == "A4") {
      chosen = i;
      break;
    }
  }
  ui::setSelection(mainDialog, PaperSizeCombo, chosen);
}

void RefuseCustomPaper(ui::Dialog mainDialog, std::string_view name) {
  ui::messageBox(UnusableCustomPaperText(name), Text(0), ui::MsgIcon::Warning);
  SelectA4Instead(mainDialog);
}

void SelectA4Instead(ui::Dialog mainDialog) {
  const int a4 = FindPaperItem(mainDialog, PaperSizeCombo, "A4");
  ui::setSelection(mainDialog, PaperSizeCombo, a4 >= 0 ? a4 : 0);
  const PaperSizeEntry* entry = FindPaperSize("A4");
  Page().paperWidthPt = entry->widthPt;
  Page().paperHeightPt = entry->heightPt;
}

std::optional<CustomPaperRecord> ShownCustomPaper(ui::Dialog mainDialog) {
  const auto paper = LookUpPaper(ui::text(mainDialog, PaperSizeCombo));
  return paper ? paper->custom : std::nullopt; // nothing when the table sizes it
}

void RefreshPaperSizeList(ui::Dialog mainDialog, std::string_view printerModel,
                          const std::optional<CustomPaperRecord>& shownBefore) {
  const std::string shown = ui::text(mainDialog, PaperSizeCombo);
  FillPaperSizeList(mainDialog, printerModel);
  const int kept = FindPaperItem(mainDialog, PaperSizeCombo, shown);
  if (kept < 0) {
    ApplyPaperSize(mainDialog); // what the list shows now
    return;
  }
  ui::setSelection(mainDialog, PaperSizeCombo, kept);
  // The same name may now stand for another size: the page (and the print)
  // must take it. An unchanged record leaves the page and its margins alone.
  if (ShownCustomPaper(mainDialog) != shownBefore) ApplyPaperSize(mainDialog);
}

int FindPaperItem(ui::Dialog dialog, int comboId, std::string_view name) {
  for (int i = 0; i < ui::itemCount(dialog, comboId); ++i) {
    if (ui::itemText(dialog, comboId, i) == name) return i;
  }
  return -1;
}

void FillCustomPaperList(ui::Dialog dialog, int comboId, int& position, std::string_view printerModel) {
  for (const std::string& name : CustomPaperNames(printerModel)) {
    ui::insertItem(dialog, comboId, position - 1, name);
    ++position;
  }
}

} // namespace shell
