/*
 * Joins the shape library's computing calls to the library path and to the messages shown to the
 * user. Both name lists show text 238 for a damaged library and return the listing's names as they
 * come. Saving turns the name box text into the record name and stores ImportedShape. Removal
 * turns Library Edit's marks into names and deletes them.
 */
#include "windows/pattern/library/shape_library_commands.h"

#include "pattern/library/shape_library.h"
#include "platform/number_forms.h"
#include "shell/language/language_texts.h"
#include "ui/message_box.h"

namespace pattern {

namespace {

constexpr int kTextLibraryDamaged = 238;

// The message is shown for a damaged library, but the names in the listing are still returned.
std::vector<std::string> NamesOrReport(ShapeNameList list) {
  if (list.status == LibraryStatus::kDamaged) {
    ui::messageBox(shell::Text(kTextLibraryDamaged), shell::Text(0), ui::MsgIcon::Error);
  }
  return std::move(list.names);
}

} // namespace

std::vector<std::string> ShapeListNames() { return NamesOrReport(ListShapeNames(ShapeLibraryPath())); }

std::vector<std::string> LibraryEditNames() { return NamesOrReport(ListStoredShapeNames(ShapeLibraryPath())); }

void SaveImportedShape(std::string_view nameBoxText) {
  std::string name = TrimBlanks(nameBoxText);
  // Only the space character is replaced. For example, "  My Star " becomes "My_Star" after
  // trimming.
  for (char& c : name) {
    if (c == ' ') c = '_';
  }
  SetShapeName(ImportedShape(), name);
  StoreShapeInLibrary();
}

void StoreShapeInLibrary() {
  const auto confirm = [] {
    return ui::messageBox("Matching Name in Library", "Shape Converter", ui::MsgIcon::None, ui::MsgButtons::OkCancel) ==
           ui::IdOk;
  };
  // The confirm lambda answers true only when the user presses OK.
  const StoreResult result = StoreShape(ShapeLibraryPath(), ImportedShape(), confirm);
  if (result.outcome == StoreOutcome::kFailed) {
    ui::messageBox("Error lib is readonly " + platform::PlainNumber(result.errorNumber), "shape converter",
                   ui::MsgIcon::None);
  } else if (result.outcome == StoreOutcome::kDamaged) {
    ui::messageBox(shell::Text(kTextLibraryDamaged), shell::Text(0), ui::MsgIcon::Error);
  }
}

void RemoveMarkedShapes(const std::vector<std::string>& listTexts) {
  RemovalMarks& marks = ShapeRemovalMarks();
  const std::vector<std::string> names = CollectMarkedNames(marks, listTexts);
  if (names.empty()) return;
  const RemoveResult result = RemoveShapes(ShapeLibraryPath(), names);
  if (result.errorNumber != 0) {
    ui::messageBox("Error " + platform::PlainNumber(result.errorNumber), "Converter", ui::MsgIcon::None);
    return;
  }
  // The marks are cleared only after a removal without error, so a failed removal can be tried
  // again with the same marks.
  marks.fill(0);
}

} // namespace pattern
