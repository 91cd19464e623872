// Toner and consumable cost of a print, from the toner counted on its sheet.
#pragma once

#include "image/separation/separation_settings.h"
#include "print/output/print_command.h"
#include "print/statistics/toner_coverage.h"
#include "ui/types.h"

namespace print {

// Takes the coverage of the toner planes counted on the sheet (planes in
// `order`, the one its separations were made in), prices it for the
// sheet's printed size with the [Stats] entries, writes [STATS] "TCOST" and
// shows the cost report over the main window.
void ComputePrintStatistics(ui::Dialog main, const TonerCount& sheet, const SheetSizePt& size,
                            image::TonerOrder order);

} // namespace print
