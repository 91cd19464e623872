// Choosing an Illustrator file and turning it into the imported shape.
#include <algorithm>
#include <cmath>

#include "pattern/import/illustrator_reader.h"
#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"
#include "ui/file_dialogs.h"

namespace pattern {

namespace {

constexpr float kUnset = 1000; // the extremes start here, as the drawing's units rarely reach it

template <class Visit>
void ForEachNode(ShapeRecord& shape, Visit visit) {
  const int count = std::min(shape.polygonCount, kMaxShapePolygons);
  for (int p = 0; p < count; ++p) {
    ShapePolygon& poly = shape.polygons[p];
    const int nodes = std::clamp(poly.nodeCount, 0, kShapePolygonNodes);
    for (int n = 0; n < nodes; ++n) visit(poly.nodes[n]);
  }
}

} // namespace

void NormaliseImportedShape(ShapeRecord& shape) {
  float minX = kUnset, minY = kUnset, maxX = -kUnset, maxY = -kUnset;
  bool any = false;
  ForEachNode(shape, [&](const ShapeNode& n) {
    any = true;
    minX = std::min(minX, n.x);
    minY = std::min(minY, n.y);
    maxX = std::max(maxX, n.x);
    maxY = std::max(maxY, n.y);
  });
  if (!any) return;
  // A drawing lying wholly beyond 1000 points in either direction is not
  // what the importer is for.
  if (minX >= kUnset || minY >= kUnset) {
    shape.polygonCount = kImportUnexpectedFile;
    return;
  }
  const float height = maxY - minY;
  // Every node at one height cannot be made 1 high.
  if (!(height > 0)) {
    shape.polygonCount = kImportUnexpectedFile;
    return;
  }
  const float scale = 1 / height;
  float top = 0;
  bool finite = std::isfinite(scale);
  ForEachNode(shape, [&](ShapeNode& n) {
    n.x = std::max(0.0f, n.x - minX) * scale;
    n.y = std::max(0.0f, n.y - minY) * scale;
    top = std::max(top, n.y);
    finite = finite && std::isfinite(n.x) && std::isfinite(n.y);
  });
  if (!finite) {
    shape.polygonCount = kImportUnexpectedFile;
    return;
  }
  // Illustrator's y grows upwards; the library's grows downwards.
  ForEachNode(shape, [&](ShapeNode& n) { n.y = top - n.y; });
}

void ImportShapeFile(ui::Dialog owner) {
  const std::string stored = shell::ReadUserSetting("Pattern", "AIPath");
  ui::FileDialogOptions options;
  options.title = "File Import";
  options.filters = {{"Illustrator AI Files (V3 to 6)", "*.AI"}};
  options.folder = stored;
  const std::string chosen = ui::chooseOpenFile(owner, options);
  if (chosen.empty()) return;
  const std::filesystem::path file(chosen);
  // The folder keeps its case: on this system names differ by case.
  std::string folder = file.parent_path().string();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  if (folder != stored) shell::WriteUserSetting("Pattern", "AIPath", folder);
  const std::string name = file.filename().string();
  const auto dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : platform::AsciiLower(name.substr(dot));
  if (extension.find("ai") != std::string::npos) {
    ParseIllustratorShape(file, ImportedShape());
  } else if (extension.find("svg") == std::string::npos) {
    return;
  }
  NormaliseImportedShape(ImportedShape());
}

} // namespace pattern
