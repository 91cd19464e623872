// The Enter key in the main window: copy counts limited to what fits, and
// printed sizes typed into the size fields.
#pragma once

#include "shell/page_setup/typed_sizes.h"
#include "ui/types.h"

namespace shell {

// Remembers the count a copy field holds when it gets the focus, to put it
// back when the typed one is refused.
void RememberCopyCount(ui::Dialog mainDialog, int id);

// Msg::DefaultCommand; `focused` is the control that has the focus.
void HandleEnterKey(ui::Dialog mainDialog, int focused, bool shift);

// Before a print reads the copy and size fields: what was typed into them
// and not yet entered goes through the Enter rule above (counts lowered to
// what fits, sizes taken or refused) and the page is redrawn, so the print
// is the layout the preview shows. Counts the preview has drawn, as after
// Shift+Enter, stay as they are.
void SettleTypedFields(ui::Dialog mainDialog);

} // namespace shell
