// The main window's paper list: filling it, the tray lock and applying the
// paper chosen in it.
#pragma once

#include "shell/page_setup/custom_paper.h"
#include "ui/types.h"

#include <optional>
#include <string_view>

namespace shell {

// Tray lock: "MultiPurpose Tray" selected in TrayCombo and the list disabled.
void LockTray(ui::Dialog mainDialog);

// Empties PaperSizeCombo, places the standard items and the custom names that
// suit the model (each name once, none named like a standard item), selects
// "A4" (or the first item). Applies nothing.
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

// The main window's handler for a paper chosen in PaperSizeCombo: size,
// margins, tray lock, page background, printable area, fit and redraw.
void ApplyPaperSize(ui::Dialog mainDialog);

// The item of the combo box `comboId` whose text is `name`, case and all
// (a custom "a4" is not the paper "A4"); -1 when none is.
int FindPaperItem(ui::Dialog dialog, int comboId, std::string_view name);

// Places those names into the combo box `comboId` of `dialog` from the
// 1-based `position` on, advancing it per item.
void FillCustomPaperList(ui::Dialog dialog, int comboId, int& position, std::string_view printerModel);

} // namespace shell
