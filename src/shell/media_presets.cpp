// Stand-in until the page setup lands: the first medium only, no preset.
#include "shell/media_presets.h"

#include "shell/language_texts.h"
#include "shell/main_window_ids.h"
#include "ui/control_values.h"

namespace shell {

void SetMediaTypeComboTexts(ui::Dialog d) {
  ui::clearItems(d, MediaTypeCombo);
  ui::insertItem(d, MediaTypeCombo, 0, Text(101));
}

int ApplyMediaType(ui::Dialog, std::string_view, std::string_view) { return 0; }

} // namespace shell
