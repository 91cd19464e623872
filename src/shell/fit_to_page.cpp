// Stand-in until the page setup lands.
#include "shell/fit_to_page.h"

namespace shell {

void FitImageToPage(ui::Dialog) {}

} // namespace shell
