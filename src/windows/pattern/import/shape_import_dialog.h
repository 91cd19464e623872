// The Shape Import Utility: opens a simple Illustrator file, shows the
// shape as a grid with its gap and row spacing, and saves it into the shape
// library under a name.
#pragma once

#include <string_view>

#include "ui/types.h"

namespace pattern {

enum ShapeImportControl : int {
  ShapeNameEdit = 1,
  ShapeNameLabel,
  ImportGapLabel,
  ImportGapEdit,
  ImportUnitLabel,
  ImportScreenLabel,
  ImportDegreeLabel,
  ImportScreenCombo,
  ImportPreviewGraphic,
  ImportGapTrackbar,
  RowGap0Edit,
  RowGap45Label,
  RowGapTrackbar,
  RowGap45Edit,
  RowGap0Label,
  RowGapHeading,
  ImportStatusGlyph,
  ImportOpenFileButton,
  ImportSaveButton,
  ImportExitButton,
  ImportZoomTrackbar,
  ImportZoomLabel,
};

// The status glyph: saved into the library, or not saved.
inline constexpr std::string_view kImportSavedText = "\u2714";
inline constexpr std::string_view kImportChangedText = "\u2718";

void ShowShapeImportDialog(ui::Dialog parent);

} // namespace pattern
