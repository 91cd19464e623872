// The Enter key in the main window: copy counts limited to what fits, and
// printed sizes typed into the size fields.
#pragma once

#include <string>

#include "shell/page_setup/typed_sizes.h"
#include "ui/types.h"

namespace shell {

// Msg::DefaultCommand; `focused` is the control that has the focus.
void HandleEnterKey(ui::Dialog mainDialog, int focused, bool shift);

// Before a print reads the copy and size fields: what was typed into them
// and not yet entered goes through the Enter rule above (counts lowered to
// what fits, sizes taken or refused) and the page is redrawn, so the print
// is the layout the preview shows. A field stays typed until Enter,
// Shift+Enter or the program sets it; a redraw only shows it. Counts taken
// with Shift+Enter stay as they are.
void SettleTypedFields(ui::Dialog mainDialog);

// The copy fields as shown, each with whether it holds a count typed and not
// yet taken: what a command that sets them for a while puts back.
struct ShownCopyCounts {
  std::string across, down;
  bool acrossTyped = false, downTyped = false;
};
ShownCopyCounts TakeShownCopyCounts(ui::Dialog mainDialog);
void PutBackCopyCounts(ui::Dialog mainDialog, const ShownCopyCounts& shown);

} // namespace shell
