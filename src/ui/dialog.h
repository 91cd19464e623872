// Windows: creating, running modally, ending, and their frame, place and
// size. Every call on a dialog that is gone is a no-op with a neutral result.
#pragma once

#include "ui/picture.h"
#include "ui/types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// A hidden window whose client area is r.w x r.h pixels and whose frame's
// top-left corner is at r.x, r.y on the desktop (ignored with CentreOnOwner).
// With an owner the window stays above it. Controls may be added before
// runModal or from the Init message.
Dialog createDialog(Dialog owner, std::string_view caption, Rect r, unsigned flags = 0);

// Delivers Init, shows the window modally and returns the result given to
// closeDialog. Runs nest: a dialog opened from a callback runs inside it.
// Returns -1 for a dialog that is gone or already running.
int runModal(Dialog d, DialogProc proc);

// Ends the dialog with a result: delivers Destroy, removes the window at
// once (later calls on it do nothing) and makes its runModal return as soon
// as control gets back to it. Safe from the dialog's own callback.
void closeDialog(Dialog d, int result = 0);

bool isAlive(Dialog d);

void setCaption(Dialog d, std::string_view text);
std::string caption(Dialog d);
void setIcon(Dialog d, PictureRef picture);

// Frame rectangle on the desktop (including caption and border where the
// platform draws them) and the client area size (below the menu bar).
Rect outerRect(Dialog d);
void setOuterRect(Dialog d, Rect r);
Size clientSize(Dialog d);
void setClientSize(Dialog d, Size s);
void setMinimumClientSize(Dialog d, Size s);

// Eight integer slots of the window itself (n = 1 to 8), all 0 at creation.
// Controls have their own: see controls.h (id 0 there means the window).
std::intptr_t windowSlot(Dialog d, int n);
void setWindowSlot(Dialog d, int n, std::intptr_t value);

// Files dropped on the window's client area (where no control takes them)
// arrive as DropFiles with id 0.
void acceptFileDrops(Dialog d, bool on);

// Repaints the whole window at once, without running the event loop.
void repaintNow(Dialog d);

} // namespace ui
