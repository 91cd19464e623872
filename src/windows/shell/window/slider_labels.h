// The value labels beside the main window's four trackbars. The separations
// and the preview read these texts back as numbers.
#pragma once

#include <string>

#include "ui/types.h"

namespace shell {

bool IsValueTrackbar(int id);

// The label text for a trackbar position: the position itself for the two
// white trackbars, 2 x position - 100 for brightness and contrast, in the
// plain number form followed by "%" (" 60%", "-20%").
std::string SliderLabelText(int trackbar, int position);

// Msg::Scroll from one of the four trackbars: the label follows the thumb,
// then the page is redrawn (on every message, the end of a drag included).
void HandleTrackbarScroll(ui::Dialog mainDialog, const ui::Message& m);

} // namespace shell
