// The JPEG-threshold dialog: a slider for the tolerance of the background
// removal of JPEG images, [Active] "JPEG Artifact", written on OK only.
#pragma once

#include "ui/types.h"

#include <string>
#include <string_view>

namespace image {

enum JpegThresholdControl : int {
  JpegThresholdNoteLabel = 1,
  JpegThresholdTrackbar,
  JpegThresholdLowLabel,
  JpegThresholdHighLabel,
  JpegThresholdCaptionLabel,
  JpegThresholdOkButton,
};

// The stored tolerance for a slider position: round(position / 5 + 1) in
// the plain number form (" 1" to " 21").
std::string JpegArtifactText(int position);
// The slider position for a stored tolerance: round(5 * (value - 1)), 0 to
// 100 (a missing value places the slider at its start).
int JpegSliderPosition(std::string_view stored);

// Runs the dialog over the main window; returns when it is closed.
void ShowJpegThresholdDialog(ui::Dialog parent);

} // namespace image
