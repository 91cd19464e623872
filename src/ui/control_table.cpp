/*
 * Turns a table of ControlRow entries into controls on a dialog, making one add call per row in
 * the span's order. buildControls works out each row's text once, from the caller's textOf or from
 * the row's literal. hasText decides whether a kind takes text at all, so textOf is never called
 * for lists, trackbars or drawings. addRow then maps each kind to its creation call, adding Centre
 * or Right to the flags for the two label variants.
 */
#include "ui/control_table.h"

#include "ui/controls.h"

namespace ui {

namespace {

// True only for kinds whose add call takes a text. ImageButton and Line fall to the default and
// get an empty string.
bool hasText(ControlKind k) {
  switch (k) {
  case ControlKind::Label:
  case ControlKind::CentreLabel:
  case ControlKind::RightLabel:
  case ControlKind::Button:
  case ControlKind::CheckBox:
  case ControlKind::OptionButton:
  case ControlKind::Edit:
  case ControlKind::Frame: return true;
  default: return false;
  }
}

void addRow(Dialog d, const ControlRow& c, const std::string& text) {
  switch (c.kind) {
  case ControlKind::Label: addLabel(d, c.id, text, c.r, c.flags); break;
  case ControlKind::CentreLabel: addLabel(d, c.id, text, c.r, c.flags | Centre); break;
  case ControlKind::RightLabel: addLabel(d, c.id, text, c.r, c.flags | Right); break;
  case ControlKind::Button: addButton(d, c.id, text, c.r, c.flags); break;
  case ControlKind::ImageButton: addImageButton(d, c.id, PictureRef{}, c.r, c.flags); break;
  case ControlKind::CheckBox: addCheckBox(d, c.id, text, c.r, c.flags); break;
  case ControlKind::OptionButton: addOptionButton(d, c.id, text, c.r, c.flags); break;
  case ControlKind::ComboBox: addComboBox(d, c.id, c.r, c.flags); break;
  case ControlKind::ListBox: addListBox(d, c.id, c.r, c.flags); break;
  case ControlKind::Edit: addEdit(d, c.id, text, c.r, c.flags); break;
  case ControlKind::Trackbar: addTrackbar(d, c.id, c.r, c.flags); break;
  case ControlKind::Spinner: addSpinner(d, c.id, c.r, c.flags); break;
  case ControlKind::ProgressBar: addProgressBar(d, c.id, c.r, c.flags); break;
  case ControlKind::Drawing: addDrawing(d, c.id, c.r, c.flags); break;
  // Frames and lines take no flags, so c.flags is dropped for these two kinds.
  case ControlKind::Frame: addFrame(d, c.id, text, c.r); break;
  case ControlKind::Line: addLine(d, c.id, c.r); break;
  }
}

} // namespace

void buildControls(Dialog d, std::span<const ControlRow> rows, const std::function<std::string(int)>& textOf) {
  for (const ControlRow& c : rows) {
    std::string text;
    // The number is used only when it is 0 or more and textOf is set. For example, text 5 with an
    // empty textOf still shows the literal, which is empty unless given.
    if (hasText(c.kind)) text = c.text >= 0 && textOf ? textOf(c.text) : std::string(c.literal);
    addRow(d, c, text);
  }
}

} // namespace ui
