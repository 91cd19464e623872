// Stand-in until the page setup lands: the main window needs a paper list.
#include "shell/paper_sizes.h"

#include "shell/main_window_ids.h"
#include "ui/control_values.h"

namespace shell {

void FillPaperSizeList(ui::Dialog d, std::string_view) {
  ui::clearItems(d, PaperSizeCombo);
  ui::insertItem(d, PaperSizeCombo, 0, "A4");
  ui::setSelection(d, PaperSizeCombo, 0);
}

} // namespace shell
