// The controls of the main window as data: one table per panel, built in
// table order (which is also the keyboard order).
#pragma once

#include <span>

#include "windows/shell/window/main_window.h"
#include "ui/types.h"

namespace shell {

enum class ControlKind {
  Image,       // sizes itself to its bitmap
  Label,
  ProgressBar,
  Combo,       // rect height: the opened list
  Edit,
  Spinner,
  Button,
  ImageButton,
  CheckBox,
  Option,
  Drawing,
  Trackbar,
  Frame,
};

struct ControlSpec {
  int id;
  ControlKind kind;
  int textNumber;        // language text, or -1 for the fixed text
  const char* fixedText; // used when textNumber is -1
  ui::Rect rect;
  unsigned flags = 0;    // ui::CtlFlags
  int bitmap = 0;        // Image, ImageButton
};

std::span<const ControlSpec> LeftColumnControls();
std::span<const ControlSpec> WhiteGroupControls(); // the preview's size follows the layout
std::span<const ControlSpec> ImageGroupControls();
std::span<const ControlSpec> AlignGroupControls();

// The swatch column, top to bottom: PreviewBackgroundIndex of each row.
std::span<const int> SwatchIndexes();
int SwatchBitmap(int row); // #138 at the top down to #122
ui::Rect SwatchRect(int row);

// Every control of the tables, the headings, the swatches and the status bar,
// in order.
void BuildMainWindowControls(ui::Dialog d, const MainWindowLayout& layout);

} // namespace shell
