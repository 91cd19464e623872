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
namespace {

// The list item of the page's paper: what a refused choice gives the list
// back (by the time the list reports a choice it shows the new item).
std::string& PaperItemOfPage() {
  static std::string item = "A4";
  return item;
}

// The ZUP Special 2 and hot-stamp foil media keep the margins they have.
bool MediumKeepsMargins(ui::Dialog mainDialog) {
  const std::string medium = ui::text(mainDialog, MediaTypeCombo);
  return medium == Text(kTextZupSpecial2) || medium == Text(kTextHotStampFoil);
}

void PutBackPaper(ui::Dialog mainDialog, const HeldPaper& held) {
  const int index = FindPaperItem(mainDialog, PaperSizeCombo, held.item);
  if (index >= 0) ui::setSelection(mainDialog, PaperSizeCombo, index);
  Page().paperWidthPt = held.widthPt;
  Page().paperHeightPt = held.heightPt;
  ui::setSelection(mainDialog, TrayCombo, held.tray);
  ui::enable(mainDialog, TrayCombo, held.trayEnabled);
}

// A record's own margins replace those in force when they fit its paper;
// false when it carries margins that do not.
bool TakeRecordMargins(const CustomPaperRecord& record) {
  if (!CarriesMargins(record)) return true;
  const StoredMargins m = CustomPaperRecordMargins(record);
  if (!AreUsableMargins(m, Page().paperWidthPt, Page().paperHeightPt)) return false;
  WriteStoredMargins(m);
  return true;
}

} // namespace

HeldPaper HoldPaper(ui::Dialog mainDialog, std::string item) {
  return {std::move(item), Page().paperWidthPt, Page().paperHeightPt, ui::selection(mainDialog, TrayCombo),
          ui::isEnabled(mainDialog, TrayCombo)};
}

HeldPaper PaperOfPage(ui::Dialog mainDialog) { return HoldPaper(mainDialog, PaperItemOfPage()); }

void NotePaperOfPage(ui::Dialog mainDialog) { PaperItemOfPage() = ui::text(mainDialog, PaperSizeCombo); }

std::optional<std::string> SettleMarginsOnPaper(ui::Dialog mainDialog, PaperChange change, const HeldPaper& held) {
  const PageGeometry& page = Page();
  if (AreUsableMargins(ReadStoredMargins(), page.paperWidthPt, page.paperHeightPt)) return std::nullopt;
  const std::string item = ui::text(mainDialog, PaperSizeCombo);
  if (change == PaperChange::Chosen) {
    PutBackPaper(mainDialog, held);
    return RefusedPaperLine(item);
  }
  if (AreUsableMargins(DefaultMargins(), page.paperWidthPt, page.paperHeightPt)) {
    WriteDefaultMargins();
  } else {
    WriteStoredMargins({});
  }
  return DefaultMarginsOnPaperLine(item);
}

void ApplyPaperSize(ui::Dialog mainDialog) { ApplyShownPaper(mainDialog, PaperChange::Chosen); }

void ApplyShownPaper(ui::Dialog mainDialog, PaperChange change) {
  const HeldPaper held = PaperOfPage(mainDialog);
  if (!MediumKeepsMargins(mainDialog)) WriteDefaultMargins();
  ui::setFocus(mainDialog, SwatchButton(15));

  PageGeometry& page = Page();
  const auto paper = LookUpPaper(ui::text(mainDialog, PaperSizeCombo));
  std::optional<std::string> refusal;
  if (paper && paper->custom && !IsUsableCustomPaperSize(*paper->custom)) {
    RefuseCustomPaper(mainDialog, paper->custom->name);
    // A4 stands in for the refused paper: it cannot be refused in turn.
    refusal = SettleMarginsOnPaper(mainDialog, PaperChange::Forced, held);
  } else if (paper) {
    page.paperWidthPt = paper->widthPt;
    page.paperHeightPt = paper->heightPt;
    // Refused record margins leave those the paper change wrote (the
    // defaults) or kept (the medium's own) in force.
    const bool recordMarginsTaken = !paper->custom || TakeRecordMargins(*paper->custom);
    refusal = SettleMarginsOnPaper(mainDialog, change, held);
    const bool putBack = refusal && change == PaperChange::Chosen;
    if (!recordMarginsTaken && !putBack) {
      ui::messageBox(UnusableCustomMarginsText(paper->custom->name), Text(0), ui::MsgIcon::Warning);
    }
    if (paper->trayLock && !putBack) LockTray(mainDialog);
  }
  if (refusal) ui::messageBox(*refusal, Text(0), ui::MsgIcon::Warning);
  NotePaperOfPage(mainDialog);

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
  NotePaperOfPage(mainDialog);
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
    ApplyShownPaper(mainDialog, PaperChange::Forced); // what the list shows now
    return;
  }
  ui::setSelection(mainDialog, PaperSizeCombo, kept);
  NotePaperOfPage(mainDialog);
  // The same name may now stand for another size: the page (and the print)
  // must take it. An unchanged record leaves the page and its margins alone.
  if (ShownCustomPaper(mainDialog) != shownBefore) ApplyShownPaper(mainDialog, PaperChange::Forced);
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
