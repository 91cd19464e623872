// Library Edit: the user marks shapes in a list; OK removes the marked
// shapes from the shape library, Cancel forgets the marks.
#pragma once

#include <string>
#include <string_view>

#include "ui/types.h"

namespace pattern {

enum LibraryEditControl : int {
  LibraryEditOkButton = 1,
  LibraryEditList,
  LibraryEditInstructions,
  LibraryEditCancelButton,
};

void ShowLibraryEditDialog(ui::Dialog parent);

// Every record's name field exactly as stored, padding blanks kept.
void FillLibraryEditList(ui::Dialog d);

// One selection of a list entry: a marked text ("** " and the name) loses
// its mark (0), any other non-empty text gains it (2); an empty text stays.
struct RemovalToggle {
  std::string text;
  int mark = 0;
  bool changed = false;
};
RemovalToggle ToggleRemovalMark(std::string_view text);

} // namespace pattern
