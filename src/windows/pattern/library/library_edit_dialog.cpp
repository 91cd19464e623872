// ShowLibraryEditDialog, FillLibraryEditList and LibraryEditDialogProc.
#include "windows/pattern/library/library_edit_dialog.h"

#include "pattern/library/shape_library.h"
#include "windows/pattern/library/shape_library_commands.h"
#include "resources/bitmaps.h"
#include "windows/shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "ui/control_values.h"
#include "ui/control_table.h"
#include "ui/controls.h"
#include "ui/dialog.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pattern {
namespace {

// An entry whose text starts with this prefix is marked for removal.
constexpr std::string_view kMarkPrefix = "** ";
constexpr int kCaptionText = 250;

using ui::ControlKind;

// The list is Sorted, so a position in the list follows name order, not record order. Marks are
// therefore kept by list position, and RemoveMarkedShapes turns them back into names through the
// list texts.
constexpr std::array<ui::ControlRow, 4> kControls = {{
    {ControlKind::Button, LibraryEditOkButton, 6, {197, 152, 96, 24}},
    {ControlKind::ListBox, LibraryEditList, -1, {160, 8, 136, 128}, ui::Sorted},
    {ControlKind::Label, LibraryEditInstructions, 252, {14, 13, 140, 124}},
    {ControlKind::Button, LibraryEditCancelButton, 5, {103, 152, 89, 24}},
}};

// Each selection toggles the entry's mark. The marks have room for the
// first 200 positions only; entries beyond them cannot be marked.
void SelectionChanged(ui::Dialog d) {
  // selection is negative when nothing is selected. Positions from kLibraryEditPositions on have
  // no mark slot.
  const int index = ui::selection(d, LibraryEditList);
  if (index < 0 || index >= kLibraryEditPositions) return;
  const RemovalToggle toggle = ToggleRemovalMark(ui::itemText(d, LibraryEditList, index));
  if (!toggle.changed) return;
  // Marks are counted from 1: list index 4 sets ShapeRemovalMarks()[5].
  ShapeRemovalMarks()[static_cast<std::size_t>(index) + 1] = toggle.mark;
  // The entry's text is replaced at the same index and then selected again, so the highlight stays
  // on the toggled entry.
  ui::deleteItem(d, LibraryEditList, index);
  ui::insertItem(d, LibraryEditList, index, toggle.text);
  ui::setSelection(d, LibraryEditList, index);
}

std::vector<std::string> ListTexts(ui::Dialog d) {
  // Only the texts at the positions that can hold a mark are collected, so the result's index plus
  // 1 is the mark's position.
  const int count = std::min(ui::itemCount(d, LibraryEditList), kLibraryEditPositions);
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) texts.push_back(ui::itemText(d, LibraryEditList, i));
  return texts;
}

// Clears every mark, so a cancelled session leaves nothing marked for the next one.
void ForgetMarks() { ShapeRemovalMarks().fill(0); }

int LibraryEditDialogProc(ui::Dialog d, const ui::Message& m) {
  switch (m.kind) {
  case ui::Msg::Command:
    if (m.id == LibraryEditList && m.notify == ui::Notify::SelChange) {
      SelectionChanged(d);
      return 1;
    }
    if (m.notify != ui::Notify::Clicked) return 0;
    if (m.id == LibraryEditOkButton) {
      // The dialog closes whether or not the removal succeeds. On a file error, RemoveMarkedShapes
      // has already shown the error and kept the marks.
      RemoveMarkedShapes(ListTexts(d));
      shell::CloseDialog(d);
      return 1;
    }
    if (m.id == LibraryEditCancelButton) {
      ForgetMarks();
      shell::CloseDialog(d);
      return 1;
    }
    return 0;
  case ui::Msg::Close: // the close box cancels
    ForgetMarks();
    shell::CloseDialog(d);
    return 1;
  default: return 0;
  }
}

} // namespace

// Examples: "** Star" becomes "Star" with mark 0; "Star" becomes "** Star" with mark 2; "" is left
// unchanged. "**Star", with no blank after the stars, counts as unmarked and gains the prefix.
RemovalToggle ToggleRemovalMark(std::string_view text) {
  if (text.substr(0, kMarkPrefix.size()) == kMarkPrefix) return {std::string(text.substr(kMarkPrefix.size())), 0, true};
  if (text.empty()) return {std::string(), 0, false};
  return {std::string(kMarkPrefix) + std::string(text), 2, true};
}

void FillLibraryEditList(ui::Dialog d) {
  // Names are added as LibraryEditNames returns them, padding included. The Sorted list orders
  // them.
  for (const std::string& name : LibraryEditNames()) ui::addItem(d, LibraryEditList, name);
}

// The list is filled before the modal run, so the first selection already has entries to toggle.
void ShowLibraryEditDialog(ui::Dialog parent) {
  const ui::Dialog d = ui::createDialog(parent, shell::Text(kCaptionText), {0, 0, 302, 185}, ui::CentreOnOwner);
  if (!d) return;
  ui::setIcon(d, resources::ProgramIcon());
  ui::buildControls(d, kControls, [](int n) { return shell::Text(n); });
  FillLibraryEditList(d);
  ui::runModal(d, LibraryEditDialogProc);
}

} // namespace pattern
