/*
 * Keeps the Colour Adjust state for one opening of the dialog. Edits go straight into the
 * referenced live curves and tables, and a copy taken at construction serves Cancel. A drag runs
 * BeginCurveDrag, which picks a handle by pixel colour, then DragCurveHandle, which moves it
 * through MoveCurveHandle, then EndCurveDrag. Every change redraws the picture from the shown
 * curve.
 */
#include "image/curves/curve_editor.h"

#include <algorithm>

namespace image {
namespace {

// Both All and Other fall to cyan, so the All view shows and edits the cyan curve.
int InkOf(CurveChannel channel) {
  switch (channel) {
  case CurveChannel::Magenta: return kMagenta;
  case CurveChannel::Yellow: return kYellow;
  default: return kCyan;
  }
}

// The row of one curve as the editor draws it: 500 steps, gaps filled.
ToneCurveRow EditorRow(const ToneCurve& curve) {
  // The row starts at zero, and sampling writes only the x positions the curve reaches. Gap
  // filling then copies each zero from its left neighbour.
  ToneCurveRow row{};
  SampleCurveIntoRow(curve, 500, row);
  FillCurveGaps(row);
  return row;
}

} // namespace

ColourAdjustModel::ColourAdjustModel(ToneCurveState& live)
    : live_(live), backup_(live), picture_(NewCurvePicture()) {
  Redraw();
}

const ToneCurve& ColourAdjustModel::ShownCurve() const {
  return live_.curves[static_cast<std::size_t>(InkOf(channel_))];
}

void ColourAdjustModel::Redraw() { DrawCurvePicture(picture_, ShownCurve(), channel_); }

void ColourAdjustModel::SelectChannel(CurveChannel channel) {
  channel_ = channel;
  Redraw();
}

int ColourAdjustModel::BeginCurveDrag(int x, int y) {
  // Only negatives are clamped here; CurveHandleAt clamps the far side itself.
  draggedHandle_ = CurveHandleAt(picture_, std::max(x, 0), std::max(y, 0));
  return draggedHandle_;
}

void ColourAdjustModel::DragCurveHandle(int x, int y) {
  if (draggedHandle_ == 1 || draggedHandle_ == 2) {
    MoveCurveHandle(draggedHandle_, x, y);
  } else if (draggedHandle_ == 3) {
    // P3 stays on the right edge at x 255, and only its height follows the cursor.
    MoveCurveHandle(3, 255, y);
  }
}

void ColourAdjustModel::EndCurveDrag() { draggedHandle_ = 0; }

void ColourAdjustModel::MoveCurveHandle(int handle, int x, int y) {
  if (handle < 1 || handle > 3) return;
  // Picture rows run downward, so y 10 becomes curve value 245, and x 300 clamps to 255.
  const CurvePoint point{std::clamp(x, 0, 255), 255 - std::clamp(y, 0, 255)};
  const auto index = static_cast<std::size_t>(handle);
  switch (channel_) {
  case CurveChannel::Cyan:
  case CurveChannel::Magenta:
  case CurveChannel::Yellow: {
    const auto ink = static_cast<std::size_t>(InkOf(channel_));
    live_.curves[ink].p[index] = point;
    live_.tables[ink] = EditorRow(live_.curves[ink]);
    edited_ = true;
    break;
  }
  case CurveChannel::All: {
    live_.curves[kCyan].p[index] = point;
    live_.curves[kMagenta] = live_.curves[kYellow] = live_.curves[kCyan];
    live_.tables[kCyan] = EditorRow(live_.curves[kCyan]);
    // Entry 0 of the other rows is left as it was.
    for (std::size_t ink : {std::size_t{kMagenta}, std::size_t{kYellow}}) {
      std::copy(live_.tables[kCyan].begin() + 1, live_.tables[kCyan].end(), live_.tables[ink].begin() + 1);
    }
    edited_ = true;
    break;
  }
  case CurveChannel::Other:
    break;
  }
  Redraw();
}

void ColourAdjustModel::Accept() {
  for (ToneCurveRow& row : live_.tables) FillCurveGaps(row);
}

void ColourAdjustModel::Cancel() {
  // Restores curves and tables together; the selected channel is kept.
  live_ = backup_;
  edited_ = false;
  Redraw();
}

} // namespace image
