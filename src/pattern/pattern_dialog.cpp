#include "pattern/pattern_dialog.h"

namespace pattern {

// The dialog itself is not built yet; the Pattern Print button opens nothing.
void ShowPatternPrintDialog(ui::Dialog) {}

} // namespace pattern
