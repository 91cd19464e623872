// The margins dialog: the four stored margins, checked against the printer.
// Not built yet: it shows nothing.
#pragma once

#include "ui/types.h"

namespace shell {

int ShowMarginsDialog(ui::Dialog owner);

} // namespace shell
