// A hostile Illustrator file read the way the Shape Import Utility reads it:
// parsed into the imported shape, then normalised. Whatever the bytes, the
// result is a result code or a record that the library can store and the
// pattern masks can draw.
#include "draw_shape.h"
#include "fuzz_support.h"

#include "pattern/import/illustrator_reader.h"
#include "pattern/library/shape_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzzsupport::Folders::Get().root() / "drawing.ai";
  fuzzsupport::WriteFile(file, data, size);

  pattern::ShapeRecord& shape = pattern::ImportedShape();
  shape = pattern::ShapeRecord{};
  pattern::ParseIllustratorShape(file, shape);
  QLM_FUZZ_CHECK(shape.polygonCount >= -5 && shape.polygonCount <= pattern::kMaxShapePolygons);
  pattern::NormaliseImportedShape(shape);
  if (shape.polygonCount < 0) return 0;

  for (int i = 0; i < shape.polygonCount; ++i) {
    const auto& polygon = shape.polygons[static_cast<std::size_t>(i)];
    QLM_FUZZ_CHECK(polygon.nodeCount >= 0 && polygon.nodeCount <= 198);
    const std::uint32_t colour = shape.fillColours[static_cast<std::size_t>(i)];
    QLM_FUZZ_CHECK(colour == pattern::kShapeBlack || colour == pattern::kShapeWhite);
  }
  const pattern::ShapeRecordBytes bytes = pattern::EncodeShapeRecord(shape);
  QLM_FUZZ_CHECK(pattern::IsSoundShapeRecord(pattern::DecodeShapeRecord(bytes)));

  fuzzsupport::DrawShapeGrid(shape);
  return 0;
}
