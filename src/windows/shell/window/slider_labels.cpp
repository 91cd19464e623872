/*
 * Keeps the value label beside each of the four trackbars in step with its thumb and redraws the
 * page on each scroll. LabelOf answers 0 for any other control, and both IsValueTrackbar and
 * HandleTrackbarScroll treat 0 as "not a value trackbar".
 */
#include "windows/shell/window/slider_labels.h"

#include "platform/number_forms.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "windows/shell/page_setup/redraw_from_window.h"
#include "windows/shell/window/main_window_ids.h"

namespace shell {

namespace {

int LabelOf(int trackbar) {
  switch (trackbar) {
  case WhiteThresholdTrackbar: return WhiteThresholdValueLabel;
  case WhiteDensityTrackbar: return WhiteDensityValueLabel;
  case ContrastTrackbar: return ContrastValueLabel;
  case BrightnessTrackbar: return BrightnessValueLabel;
  default: return 0;
  }
}

} // namespace

bool IsValueTrackbar(int id) { return LabelOf(id) != 0; }

std::string SliderLabelText(int trackbar, int position) {
  const bool centred = trackbar == ContrastTrackbar || trackbar == BrightnessTrackbar;
  // Brightness and contrast run 0 to 100 with 50 as 0%: position 80 gives 2*80-100 = 60, so "60%",
  // and position 0 gives "-100%".
  return platform::PlainNumber(centred ? 2 * position - 100 : position) + "%";
}

void HandleTrackbarScroll(ui::Dialog d, const ui::Message& m) {
  const int label = LabelOf(m.id);
  if (label == 0) return;
  int position = -1;
  switch (m.code) {
  case ui::scroll::ThumbTrack:
  // Only thumb messages carry a position; for key and page moves the trackbar's own position is
  // read back.
  case ui::scroll::ThumbPosition: position = m.pos; break;
  case ui::scroll::LineUp:
  case ui::scroll::LineDown:
  case ui::scroll::PageUp:
  case ui::scroll::PageDown:
  case ui::scroll::Top:
  case ui::scroll::Bottom: position = ui::position(d, m.id); break;
  default: break; // the end of a move: the label is already right
  }
  if (position >= 0) ui::setText(d, label, SliderLabelText(m.id, position));
  // The redraw runs even when the label was left as it was.
  RedrawFromWindow(d);
}

} // namespace shell
