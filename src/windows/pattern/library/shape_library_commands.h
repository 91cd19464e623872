// The shape library as the dialogs use it: the path from [Active]
// "Shape Library" and the messages to the user. Computing is in
// shape_library.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pattern {

// For FillShapeList: the names to add to the Pattern Print Setup shape box.
// A damaged library shows text 238 and gives none.
std::vector<std::string> ShapeListNames();

// For FillLibraryEditList: the stored name fields, records 1 to the count.
// A damaged library shows text 238 and gives none.
std::vector<std::string> LibraryEditNames();

// Name box text trimmed, blanks replaced by "_", into ImportedShape's name
// field; then StoreShapeInLibrary.
void SaveImportedShape(std::string_view nameBoxText);

// Writes ImportedShape into the library: asks "Matching Name in Library"
// (caption "Shape Converter", OK / Cancel) before replacing a record of the
// same name; a file error shows "Error lib is readonly " and its number
// (caption "shape converter").
void StoreShapeInLibrary();

// Removes the shapes marked in ShapeRemovalMarks, whose list texts are
// listTexts[position - 1] (positions 1 to 200 of Library Edit's list), and
// clears the marks. A file error shows "Error " and its number (caption
// "Converter") and keeps the marks.
void RemoveMarkedShapes(const std::vector<std::string>& listTexts);

} // namespace pattern
