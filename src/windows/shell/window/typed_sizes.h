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

} // namespace shell
