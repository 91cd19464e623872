// What the parts of the Pattern Print Setup dialog share while it is open.
#pragma once

#include <functional>

#include "ui/types.h"

namespace pattern {

struct PatternSetupSession {
  ui::Dialog mainDialog;  // the main window the dialog was opened over
  std::function<void(ui::Dialog)> printCommand;
  float unitFactor = 1;   // millimetres per display unit
};

int PatternSetupDialogProc(ui::Dialog d, const ui::Message& m, PatternSetupSession& session);

// Links (width follows height) or unlinks the two sizes: slot, bitmap and
// the width box and slider.
void SetSizeLink(ui::Dialog d, bool unlinked);

// The four built-in shapes and the library's names; the stored "Shape" is
// selected by prefix, or "Ellipse" (written back) when none matches. With
// rewriteFound a found shape is written back too.
void FillPatternShapeCombo(ui::Dialog d, bool rewriteFound);

} // namespace pattern
