// Toner and consumable cost of a print, measured on the tiled raster.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/types.h"

namespace print {

// Measures the coverage of the toner planes of `tiledRaster` with the sizes
// the job stored in [Stats], prices it, writes [STATS] "TCOST" and shows the
// cost report over the main window.
void ComputePrintStatistics(ui::Dialog main, const std::vector<std::uint8_t>& tiledRaster);

} // namespace print
