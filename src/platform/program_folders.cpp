/*
 * Resolves the program's folders from environment variables, trying fallbacks in turn, and finds a
 * file in a folder by a name compared without case. FromEnv treats an unset variable and an empty
 * one alike, so each fallback step skips both. Only UserDataFolder creates its folder, and
 * RuntimeFolder may do so too when it falls back to it.
 */
#include "platform/program_folders.h"

#include "platform/number_forms.h"

#include <cstdlib>
#include <system_error>
#include <thread>

namespace platform {

namespace {

const char* kFolderName = "QuillmerePro";

// An empty path returned here means "not set" to every caller.
std::filesystem::path FromEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

// The shell's fallback when it cannot name a folder: the current directory.
std::filesystem::path CurrentFolder() {
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  // When the current directory cannot be read either, "." is used.
  return ec ? std::filesystem::path(".") : p;
}

} // namespace

std::filesystem::path UserDataFolder() {
  std::filesystem::path folder = FromEnv("QLM_USER_DATA_DIR");
  if (folder.empty()) {
    std::filesystem::path base = FromEnv("XDG_DATA_HOME");
    if (base.empty()) {
      const auto home = FromEnv("HOME");
      base = home.empty() ? CurrentFolder() : home / ".local" / "share";
    }
    folder = base / kFolderName;
  }
  std::error_code ec;
  // The error is ignored, so the returned folder may not exist.
  std::filesystem::create_directories(folder, ec); // a failure shows at the first write
  return folder;
}

std::filesystem::path CommonDataFolder() {
  std::filesystem::path folder = FromEnv("QLM_COMMON_DATA_DIR");
  if (!folder.empty()) return folder;
  std::string dirs = FromEnv("XDG_DATA_DIRS").string();
  // The first entry of the colon-separated list is used; without a colon the whole value is taken,
  // and an unset variable gives "".
  const auto colon = dirs.find(':');
  std::string first = dirs.substr(0, colon);
  if (first.empty()) first = "/usr/local/share";
  return std::filesystem::path(first) / kFolderName;
}

std::filesystem::path ProgramFolder() {
  std::filesystem::path folder = FromEnv("QLM_PROGRAM_DIR");
  if (!folder.empty()) return folder;
  std::error_code ec;
  // On Linux /proc/self/exe is a link to the running executable; when it cannot be read, the
  // current folder is used.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? CurrentFolder() : exe.parent_path();
}

std::string ProgramFileName(std::string_view name) { return FileNameWithoutCase(ProgramFolder(), name); }

std::string FileNameWithoutCase(const std::filesystem::path& folder, std::string_view name) {
  std::error_code ec;
  // The exact name is tried first, so the folder is scanned only when it is missing; an error from
  // exists counts as missing.
  if (std::filesystem::exists(folder / std::string(name), ec)) return std::string(name);
  // The scan stops at the first error, and the first entry in directory order whose name matches,
  // ignoring ASCII case, wins.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsNoCase(entry, name)) return entry;
  }
  return std::string(name);
}

std::filesystem::path TempFolder() {
  std::error_code ec;
  auto p = std::filesystem::temp_directory_path(ec);
  // When no temporary directory can be determined, "/tmp" is used.
  return ec ? std::filesystem::path("/tmp") : p;
}

std::filesystem::path RuntimeFolder() {
  const auto runtime = FromEnv("XDG_RUNTIME_DIR");
  return runtime.empty() ? UserDataFolder() : runtime;
}

void YieldTimeSlice() { std::this_thread::yield(); }

} // namespace platform
