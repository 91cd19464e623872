// The statistics setup dialog ([Stats] options). Not built yet: it shows
// nothing.
#pragma once

#include "ui/types.h"

namespace print {

void ShowStatisticsSetupDialog(ui::Dialog parent);

} // namespace print
