// The computed parts of the main window's layout: group headings, the
// window's place and size from the stored geometry, and the page picture.
#pragma once

#include <string>
#include <string_view>

#include "windows/shell/window/main_window.h"
#include "ui/types.h"

namespace shell {

// A group heading: a line, the centred heading text, a line, filling 412
// pixels from x 255. The label is 7 pixels per character of the text.
struct HeadingRule {
  int sideWidth = 0; // each line
  int labelX = 0;
  int labelWidth = 0;
  int rightLineX = 0;
};
constexpr int kHeadingLeft = 255;
HeadingRule ComputeHeadingRule(std::string_view text);

// [Active] "L_Used_X", "L_Used_Y", "L_Used_W", "L_Used_H", "T_Used_W".
struct StoredGeometry {
  std::string x, y, width, height, previewWidth;
};
StoredGeometry ReadStoredGeometry();

// The window's place on the desktop. A usable stored geometry replaces the
// layout's window and preview sizes (clamped to sane sizes, and the place
// to the whole desktop over every screen, so a window left on a second
// screen opens there again); otherwise the window is centred on the main
// screen's `desktop` and the layout stays.
struct WindowPlace {
  int x = 0, y = 0;
  bool stored = false;
};
WindowPlace ApplyStoredGeometry(const StoredGeometry& stored, ui::Size desktop, ui::Rect wholeDesktop,
                                MainWindowLayout& layout);
// The same with the main screen as the whole desktop.
WindowPlace ApplyStoredGeometry(const StoredGeometry& stored, ui::Size desktop, MainWindowLayout& layout);

// The client area the window is created with, from the layout's outer size.
ui::Size MainWindowClientSize(const MainWindowLayout& layout);

// The empty-page bitmap for a preview width (#102, #139, #104 or #105) and
// the size it is drawn at: (previewWidth - 6) x 1.414 of that.
int PagePictureNumber(int previewWidth);
ui::Size PagePictureSize(int previewWidth);

// round(1.414 x width), the preview's height for its width.
int PreviewHeightFor(int previewWidth);

} // namespace shell
