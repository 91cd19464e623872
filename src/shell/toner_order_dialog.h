// The toner-order dialog of the Pro8432 models. Not built yet: it shows
// nothing.
#pragma once

#include "ui/types.h"

namespace shell {

void ShowTonerOrderDialog(ui::Dialog parent);

} // namespace shell
