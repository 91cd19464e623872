#include "windows/shell/window/main_window_resize.h"

#include "platform/number_forms.h"
#include "windows/shell/window/main_window_geometry.h"
#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/page_setup/page_preview.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace shell {

namespace {

constexpr int kSmallestWidth = 1017;
constexpr int kSmallestHeight = 511;
// The window is the preview plus the fixed panels to its left.
constexpr int kPanelsWidth = 707;
// Caption, menu bar, status bar and borders around the preview's height.
constexpr int kOutsidePreviewHeight = 78;

// The client size the handler last gave the window (or the window had when
// it started): a Size message with this size is the echo of our own change.
struct Tracking {
  ui::Dialog window;
  ui::Size expected;
  bool busy = false;
};

Tracking& Track() {
  static Tracking t;
  return t;
}

} // namespace

MainWindowLayout ResizeRule(int proposedWidth, int proposedHeight) {
  int w = proposedWidth, h = proposedHeight;
  if (w < kSmallestWidth || h < kSmallestHeight) {
    w = kSmallestWidth;
    h = kSmallestHeight;
  }
  MainWindowLayout layout;
  layout.mainDialogHeight = h;
  layout.savedPreviewWidth = static_cast<int>(platform::RoundHalfEven(1000.0 * (h - kOutsidePreviewHeight) / 1414.0));
  layout.mainDialogWidth = layout.savedPreviewWidth + kPanelsWidth;
  layout.previewWidth = layout.savedPreviewWidth;
  layout.previewHeight = static_cast<int>(platform::RoundHalfEven(1414.0 * layout.previewWidth / 1000.0));
  return layout;
}

void StartResizeTracking(ui::Dialog mainDialog) {
  Track() = {mainDialog, ui::clientSize(mainDialog), false};
}

int HandleMainWindowSize(ui::Dialog d, ui::Size client) {
  Tracking& t = Track();
  if (t.busy || (t.window == d && client == t.expected)) return 0;
  const ui::Rect outer = ui::outerRect(d);
  const MainWindowLayout layout = ResizeRule(outer.w, outer.h);
  MainWindow().layout = layout;

  // The frame and the menu bar take the same room at any size.
  const int borderW = outer.w - client.w, borderH = outer.h - client.h;
  t.window = d;
  t.expected = {layout.mainDialogWidth - borderW, layout.mainDialogHeight - borderH};
  if (outer.w != layout.mainDialogWidth || outer.h != layout.mainDialogHeight) {
    t.busy = true;
    ui::setOuterRect(d, {outer.x, outer.y, layout.mainDialogWidth, layout.mainDialogHeight});
    t.busy = false;
  }

  // Windows resizes the preview only for corner drags; a toolkit window
  // cannot tell corners from edges, so every size change resizes it.
  const ui::Rect preview = ui::rect(d, PreviewGraphic);
  ui::move(d, PreviewGraphic, {preview.x, preview.y, layout.previewWidth, layout.previewHeight});
  RebuildPreviewBackground(d);
  DrawPagePreview(d);
  return 1;
}

} // namespace shell
