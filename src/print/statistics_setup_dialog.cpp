/*
 * Empty body: calling it shows nothing and changes no setting.
 */
#include "print/statistics_setup_dialog.h"

namespace print {

void ShowStatisticsSetupDialog(ui::Dialog) {}

} // namespace print
