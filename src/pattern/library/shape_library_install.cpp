#include "pattern/library/shape_library_install.h"

#include <filesystem>
#include <system_error>

#include "platform/program_folders.h"
#include "shell/settings/settings_storage.h"

namespace pattern {

namespace {

namespace fs = std::filesystem;

constexpr int kCommonFolderProblem = 1;
constexpr int kUserFolderProblem = 2;
constexpr int kMasterMissing = 3;

// A folder path that names something other than a folder cannot hold the
// library.
bool UnusableFolder(const fs::path& folder) {
  std::error_code ec;
  return folder.empty() || (fs::exists(folder, ec) && !fs::is_directory(folder, ec));
}

} // namespace

int InstallShapeLibrary() {
  if (!shell::ReadUserSetting("Active", "Shape Library").empty()) return 0;
  const fs::path common = platform::CommonDataFolder();
  if (UnusableFolder(common)) return kCommonFolderProblem;
  const fs::path source = common / "shape.lib";
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return kMasterMissing;
  const fs::path user = platform::UserDataFolder();
  if (UnusableFolder(user) || !fs::is_directory(user, ec)) return kUserFolderProblem;
  const fs::path destination = user / "shape.lib";
  // A failed copy is not reported: the path is recorded all the same and
  // the library then reads as empty.
  fs::copy_file(source, destination, fs::copy_options::overwrite_existing, ec);
  shell::WriteUserSetting("Active", "Shape Library", destination.string());
  return 0;
}

} // namespace pattern
