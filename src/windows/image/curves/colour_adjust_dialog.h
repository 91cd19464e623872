// The Colour Adjust dialog: a channel list, OK and Cancel, and the curve
// graphic whose handles are dragged with the mouse. The window only passes
// the user's actions to ColourAdjustModel and shows its picture; the curve
// maths lives there.
#pragma once

#include "image/curves/tone_curves.h"
#include "ui/types.h"

#include <functional>

namespace image {

enum ColourAdjustControl : int {
  ColourAdjustOk = 1,
  ColourAdjustCancel = 2,
  ColourChannelList = 10,
  CurveGraphic = 20,
};

inline constexpr int kColourAdjustClientWidth = 448;
inline constexpr int kColourAdjustClientHeight = 275;

// Runs the dialog modally over `parent` on the program's curves and returns
// when it is closed. `redrawPreview` repaints the page preview from the
// current tables: it runs as the dialog opens, after every drag and once
// the dialog has closed (it may be empty).
void ShowColourAdjustDialog(ui::Dialog parent, std::function<void()> redrawPreview);

// The same on the given curves.
void ShowColourAdjustDialog(ui::Dialog parent, std::function<void()> redrawPreview,
                            ToneCurveState& curves);

} // namespace image
