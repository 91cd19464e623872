// Toner and consumable cost of a print, measured on the tiled raster.
#pragma once

#include <cstdint>
#include <vector>

#include "image/separation/separation_settings.h"
#include "ui/types.h"

namespace print {

// Measures the coverage of the toner planes of `tiledRaster` (planes in
// `order`, the one its separations were made in) with the sizes the job
// stored in [Stats], prices it with the [Stats] entries, writes [STATS]
// "TCOST" and shows the cost report over the main window. The main
// progress bar follows the measuring.
void ComputePrintStatistics(ui::Dialog main, const std::vector<std::uint8_t>& tiledRaster,
                            image::TonerOrder order);

} // namespace print
