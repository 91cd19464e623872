// The Open File button of the Shape Import Utility.
#pragma once

#include "ui/types.h"

namespace pattern {

// The Open File button of the Shape Import Utility: the open-file dialog
// ("File Import", folder [Pattern] "AIPath"), then ParseIllustratorShape
// and NormaliseImportedShape into ImportedShape(). A cancelled choice
// leaves ImportedShape() as it was.
void ImportShapeFile(ui::Dialog owner);

} // namespace pattern
