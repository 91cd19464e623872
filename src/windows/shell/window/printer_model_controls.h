// The main window's controls that follow from the printer model in use.
#pragma once

#include "ui/types.h"

namespace shell {

// The FaceUp Exit check box (ticked) of the 920 and 9420 models, once.
void AddFaceUpExitCheck(ui::Dialog mainDialog);

// For the 8432 models: the toner-order command, and the curves and logo of
// the stored toner order. False for every other model (nothing changed).
bool ApplyTonerOrderOfModel(ui::Dialog mainDialog);

// After the model was chosen with the window already built: the family, the
// controls above, the paper list (the paper shown stays where the model
// lists it) and the shown medium's preset with its tray, as choosing it does.
void FollowPrinterModel(ui::Dialog mainDialog);

} // namespace shell
