// The printed size shown in XSizeEdit and YSizeEdit in the display unit.
#pragma once

#include "shell/page_setup/typed_sizes.h"
#include "ui/types.h"

#include <string>
#include <string_view>

namespace shell {

// Both fields from shell::Page().printWidthPt / printHeightPt.
void WriteSizeFields(ui::Dialog mainDialog);

// The unit label and both size fields from the stored unit, after it may
// have changed (the Units dialog, the defaults).
void ShowDisplayUnit(ui::Dialog mainDialog);

// Fills the grids again from the loaded picture with the window's mirror,
// flip and rotate; the print size follows (fitted when it exceeds the
// printable area). Does not write the size fields.
void FillGridsFromWindow(ui::Dialog mainDialog);

// Fills the grids again (mirror, flip, rotate as checked) keeping the printed
// size in whole points, and shows it.
void RefreshSizeFields(ui::Dialog mainDialog);

// The boxes that decide how the grids are filled. Flip is not among them: it
// decides how the picture is loaded and changes only by its own command,
// which loads the picture again.
struct OrientationBoxes {
  bool mirror = false, rotate = false;
  friend bool operator==(const OrientationBoxes&, const OrientationBoxes&) = default;
};
OrientationBoxes CheckedOrientation(ui::Dialog mainDialog);

// Whatever changed Mirror or Rotate since `before` (a medium's preset, a
// reset), the grids and size fields follow them as after a click on the box,
// so the print is always what the boxes show. Returns true when they did;
// the caller redraws the page preview then.
bool FollowOrientationBoxes(ui::Dialog mainDialog, const OrientationBoxes& before);

} // namespace shell
