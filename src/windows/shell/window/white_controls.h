// The white-toner check boxes of the main window and how they hold each
// other: Display White, Threshold on, Print White and Print CMY.
#pragma once

#include <string>

#include "ui/types.h"

namespace shell {

// Checks the box and enables its trackbar exactly when flag is 1; any other
// flag unchecks the box and disables the trackbar.
void SetDisplayWhite(ui::Dialog mainDialog, int flag);  // WhiteDensityTrackbar
void SetThresholdOn(ui::Dialog mainDialog, int flag);   // WhiteThresholdTrackbar

bool IsWhiteControl(int id);

// A click on one of the four boxes, after the box has toggled. Ends with a
// redraw of the page.
void HandleWhiteControlCommand(ui::Dialog mainDialog, int id);

// The Add White Threshold label set aside while Print CMY is off (white
// only); empty when nothing is set aside.
std::string& ParkedThreshold();

// After a medium's preset: a box that the preset left disabled is never
// left checked, and white-only printing ends when the medium turns Print
// White off (nothing would print otherwise).
void SettleWhiteControlsAfterMedium(ui::Dialog mainDialog);

} // namespace shell
