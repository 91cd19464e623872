// A hostile "shape.lib": the shape box's names, Library Edit's names, the
// look-up by name and the drawing of the record found (as the pattern masks
// draw it), then a store of a shape and a removal, both of which read the
// file before they rewrite it.
#include "draw_shape.h"
#include "fuzz_support.h"

#include "pattern/library/shape_library.h"

#include <filesystem>

namespace {

pattern::ShapeRecord Square(std::string_view name) {
  pattern::ShapeRecord r;
  r.polygonCount = 1;
  r.polygons[0].nodeCount = 4;
  r.polygons[0].nodes[0] = {0, 0};
  r.polygons[0].nodes[1] = {1, 0};
  r.polygons[0].nodes[2] = {1, 1};
  r.polygons[0].nodes[3] = {0, 1};
  pattern::SetShapeName(r, name);
  return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto library = fuzzsupport::Folders::Get().root() / "shape.lib";
  fuzzsupport::WriteFile(library, data, size);

  const pattern::ShapeNameList names = pattern::ListShapeNames(library);
  const pattern::ShapeNameList stored = pattern::ListStoredShapeNames(library);
  QLM_FUZZ_CHECK(names.status == stored.status);

  pattern::ShapeRecord record;
  std::string wanted = names.names.empty() ? "no such shape" : pattern::LowerShapeText(names.names.front());
  const pattern::LibraryStatus status = pattern::FindShapeRecord(library, record, wanted);
  if (status == pattern::LibraryStatus::kOk && !wanted.empty()) {
    QLM_FUZZ_CHECK(pattern::IsSoundShapeRecord(record));
    fuzzsupport::DrawShapeGrid(record);
  }

  const pattern::StoreResult store = pattern::StoreShape(library, Square("Fuzzsquare"), [] { return true; });
  if (store.outcome == pattern::StoreOutcome::kAppended || store.outcome == pattern::StoreOutcome::kReplaced) {
    pattern::ShapeRecord again;
    std::string name = "fuzzsquare";
    pattern::FindShapeRecord(library, again, name);
    QLM_FUZZ_CHECK(name == "fuzzsquare" && pattern::ShapeLookupKey(again) == "fuzzsquare");
  }
  if (!stored.names.empty()) pattern::RemoveShapes(library, {stored.names.front()});
  return 0;
}
