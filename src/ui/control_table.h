// Dialogs laid out as a table of rows, built in row order (which is also
// the tab order). A row's text is a number the caller turns into words, so
// this layer stays unaware of the language table; -1 means no number, and
// the row's literal (empty unless given) is used instead.
#pragma once

#include "ui/types.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace ui {

enum class ControlKind {
  Label,
  CentreLabel, // a label with Centre added to its flags
  RightLabel,  // a label with Right added to its flags
  Button,
  ImageButton, // created without a picture: set it with setImage afterwards
  CheckBox,
  OptionButton,
  ComboBox,
  ListBox,
  Edit,
  Trackbar,
  Spinner,
  ProgressBar,
  Drawing,
  Frame,
  Line,
};

struct ControlRow {
  ControlKind kind;
  int id;
  int text; // passed to textOf; -1 for none
  Rect r;
  unsigned flags = 0;         // CtlFlags, as the matching add call reads them
  std::string_view literal{}; // the text when `text` is -1
};

// Kinds without text (lists, trackbars, drawings...) never ask textOf.
void buildControls(Dialog d, std::span<const ControlRow> rows, const std::function<std::string(int)>& textOf);

} // namespace ui
