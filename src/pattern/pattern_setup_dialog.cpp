/*
 * An empty entry point for the setup dialog: calling it shows nothing.
 */
#include "pattern/pattern_setup_dialog.h"

namespace pattern {

void ShowPatternSetupDialog(ui::Dialog) {}

} // namespace pattern
