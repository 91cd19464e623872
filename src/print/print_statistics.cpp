#include "print/print_statistics.h"

namespace print {

// The cost report is not built yet: nothing is measured or shown.
void ComputePrintStatistics(ui::Dialog, const std::vector<std::uint8_t>&) {}

} // namespace print
