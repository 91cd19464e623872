// DrawImportedShapePreview: the imported shape laid out as the pattern grid
// lays library shapes, zoomed so that small shapes can be judged.
#include "windows/pattern/import/shape_import_dialog.h"
#include "windows/pattern/import/shape_import_session.h"

#include "pattern/library/shape_record.h"
#include "pattern/mask/pattern_mask.h"
#include "pattern/setup/pattern_setup_values.h"
#include "raster/bitmap_bits.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/desktop.h"

#include <memory>

namespace pattern {
namespace {

// The sunken frame of the preview takes one pixel on every side.
constexpr int kFrameWidth = 1;

} // namespace

void DrawImportedShapePreview(ui::Dialog d, const ShapeImportValues& values) {
  ShapeRecord& imported = ImportedShape();
  if (imported.polygonCount < 1) return;
  const ui::Rect area = ui::rect(d, ImportPreviewGraphic);
  const int width = area.w - 2 * kFrameWidth, height = area.h - 2 * kFrameWidth;
  if (width <= 0 || height <= 0) return;
  SetShapeName(imported, ImportShapeName(ui::text(d, ShapeNameEdit)));

  // The row factors being set belong to the drawing only; the record gets
  // them when it is saved.
  auto shape = std::make_unique<ShapeRecord>(imported);
  shape->rowGapFactor0 = values.rowGap0 / 10.0f;
  shape->rowGapFactor45 = values.rowGap45 / 10.0f;

  PatternGridSpec spec;
  spec.kind = PatternKind::kLibraryShape;
  spec.s = ImportPreviewZoom(values.zoomLevel) * ScreenPixelsPerMm(ui::screenDpiY());
  spec.w = values.sizeXMm;
  spec.h = values.sizeYMm;
  spec.g = values.gapMm;
  spec.screen45 = ScreenIs45(ui::text(d, ImportScreenCombo));
  spec.invert = ReadPatternSettings().mask != 0;
  spec.shape = shape.get();

  raster::BitmapBits picture(width, height);
  DrawPatternGrid(picture, spec);
  ui::setPicture(d, ImportPreviewGraphic, picture);
}

} // namespace pattern
