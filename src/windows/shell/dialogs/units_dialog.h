// The Units dialog: the display unit of every length field, kept in
// [Active] "Unit". Each option writes its code at once; there is no cancel.
// The caller shows the new unit in the main window afterwards.
#pragma once

#include "ui/types.h"

#include <string_view>

namespace shell {

enum UnitsDialogControl : int {
  UnitsPromptLabel = 1,
  UnitsMillimetresOption,
  UnitsCentimetresOption,
  UnitsInchesOption,
  UnitsOkButton,
};

// The option of a stored unit code ("M", "C", "I"), 0 for any other value;
// and the code an option stores ("" for anything else).
int UnitsOptionFor(std::string_view unit);
std::string_view UnitCodeOf(int option);

void ShowUnitsDialog(ui::Dialog parent);

} // namespace shell
