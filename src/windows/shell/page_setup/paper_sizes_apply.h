// The main window's paper list: filling it, the tray lock and applying the
// paper chosen in it.
#pragma once

#include "shell/page_setup/custom_paper.h"
#include "ui/types.h"

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Tray lock: "MultiPurpose Tray" selected in TrayCombo and the list disabled.
void LockTray(ui::Dialog mainDialog);

// Empties PaperSizeCombo, places the standard items and the custom names that
// suit the model (each name once, none named like a standard item), selects
// "A4" (or the first item) and notes it as the page's paper. Applies
// nothing: the caller sizes the page or applies another item.
void FillPaperSizeList(ui::Dialog mainDialog, std::string_view printerModel);

// The record of the custom paper the list shows, if it shows one; taken
// before the custom paper dialog runs.
std::optional<CustomPaperRecord> ShownCustomPaper(ui::Dialog mainDialog);

// After the custom paper dialog: the list filled again with the paper it
// showed still selected, so the list and the page keep naming one paper;
// when that paper is gone (deleted), "A4" is selected and applied, and when
// its record changed (deleted and saved again under the same name), the new
// record is applied.
void RefreshPaperSizeList(ui::Dialog mainDialog, std::string_view printerModel,
                          const std::optional<CustomPaperRecord>& shownBefore);

// A chosen custom paper whose stored size is refused: the message, then
// "A4" selected and sized (the list and the page must name one paper).
void RefuseCustomPaper(ui::Dialog mainDialog, std::string_view name);
// The same without the message, for a caller that tells it with others.
void SelectA4Instead(ui::Dialog mainDialog);

// How the page's paper came to change. Either way the margins in force
// afterwards must leave a printable area on the new paper.
enum class PaperChange {
  // The user chose it (the paper list, a settings file): when the margins
  // leave no room on it, it is refused and the paper held before stays.
  Chosen,
  // The paper held before cannot stay (its record was deleted or saved
  // again with another size, its stored size was refused, the printer's
  // list lacks it): margins that leave no room give way to the defaults.
  Forced,
};

// The paper the page holds: the list item it was taken from, its size and
// the tray it left.
struct HeldPaper {
  std::string item;
  int widthPt = 0, heightPt = 0;
  int tray = 0;
  bool trayEnabled = true;
};
// The page's paper as `item` of the list gave it.
HeldPaper HoldPaper(ui::Dialog mainDialog, std::string item);
// The list item the page's paper was last taken from (kept by this file's
// routines and by NotePaperOfPage).
HeldPaper PaperOfPage(ui::Dialog mainDialog);
// The item the list shows now is the one the page's paper comes from.
void NotePaperOfPage(ui::Dialog mainDialog);

// The one check of every paper change, made once the new paper's size and
// the margins that will be in force on it are in place: when those margins
// leave no printable area, a chosen paper is put back to `held` (margins
// unchanged) and a forced one takes the default margins (none on a paper
// too small for those). Returns the message line then, for the caller to
// show; nothing when the margins fit.
std::optional<std::string> SettleMarginsOnPaper(ui::Dialog mainDialog, PaperChange change, const HeldPaper& held);

// The main window's handler for a paper chosen in PaperSizeCombo: size,
// margins, tray lock, page background, printable area, fit and redraw.
void ApplyPaperSize(ui::Dialog mainDialog);
// The same for the item the list shows after a change the user did not
// choose there.
void ApplyShownPaper(ui::Dialog mainDialog, PaperChange change);

// The item of the combo box `comboId` whose text is `name`, case and all
// (a custom "a4" is not the paper "A4"); -1 when none is.
int FindPaperItem(ui::Dialog dialog, int comboId, std::string_view name);

// Places those names into the combo box `comboId` of `dialog` from the
// 1-based `position` on, advancing it per item.
void FillCustomPaperList(ui::Dialog dialog, int comboId, int& position, std::string_view printerModel);

} // namespace shell
