// The black-removal dialog: a slider for the black-removal tolerance
// [Active] "BLACK Removal Fuzzy", written and shown in the page preview at
// every movement. There is no cancel.
#pragma once

#include "ui/types.h"

#include <string>
#include <string_view>

namespace image {

enum BlackRemovalControl : int {
  BlackRemovalNoteLabel = 1,
  BlackRemovalTrackbar,
  BlackRemovalLowLabel,
  BlackRemovalHighLabel,
  BlackRemovalCaptionLabel,
  BlackRemovalOkButton,
};

// The stored tolerance for a slider position: max(1, position / 2) in the
// plain number form (" 1" to " 50", " 3.5" for 7).
std::string BlackRemovalFuzzyText(int position);
// The slider position for a stored tolerance: round(2 * value), 0 to 100.
int BlackRemovalSliderPosition(std::string_view stored);

// Runs the dialog over the main window; returns when it is closed.
void ShowBlackRemovalDialog(ui::Dialog parent);

} // namespace image
