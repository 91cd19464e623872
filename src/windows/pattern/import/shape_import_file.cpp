// Choosing an Illustrator file and turning it into the imported shape.
#include "windows/pattern/import/shape_import_file.h"

#include "pattern/import/illustrator_reader.h"
#include "platform/number_forms.h"
#include "shell/settings/settings_storage.h"
#include "ui/file_dialogs.h"

namespace pattern {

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
