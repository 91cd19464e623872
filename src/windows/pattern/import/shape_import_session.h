// What the parts of the Shape Import Utility share while it is open.
#pragma once

#include "pattern/import/shape_import_values.h"
#include "ui/types.h"

namespace pattern {

struct ShapeImportSession {
  ShapeImportValues values;
};

int ShapeImportDialogProc(ui::Dialog d, const ui::Message& m, ShapeImportSession& session);

// The imported shape repeated as a grid in the preview; nothing is drawn
// while ImportedShape holds no path.
void DrawImportedShapePreview(ui::Dialog d, const ShapeImportValues& values);

} // namespace pattern
