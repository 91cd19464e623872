// Settings files that take no writes, shown where the tests run as root (who
// may write everywhere): the rename that puts a rewritten file in place is
// refused, so the file keeps its old contents.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/file_rewrite.h"
#include "shell/settings/settings_storage.h"

namespace testsupport {

namespace detail {

inline std::string& RefusingFolder() {
  static std::string folder;
  return folder;
}

// A folder that takes no new files (a locked account): EACCES there.
inline int RefuseRenameIntoFolder(const char* from, const char* to) {
  if (std::string_view(to).starts_with(RefusingFolder())) {
    errno = EACCES;
    return -1;
  }
  return std::rename(from, to);
}

// A full disk: every rewrite fails.
inline int RefuseEveryRename(const char*, const char*) {
  errno = ENOSPC;
  return -1;
}

} // namespace detail

// Files below `folder` are refused for as long as this lives.
inline void RefuseWritesInto(const std::string& folder) {
  detail::RefusingFolder() = folder.ends_with('/') ? folder : folder + "/";
  platform::SetRewriteRenameForTests(detail::RefuseRenameIntoFolder);
}

// Every file rewrite fails until AllowWrites.
inline void RefuseAllWrites() { platform::SetRewriteRenameForTests(detail::RefuseEveryRename); }

inline void AllowWrites() { platform::SetRewriteRenameForTests(nullptr); }

// No settings file at `file` and writes allowed again, as on a new account
// started anew: nothing an earlier start in this process kept is in force.
inline void StartWithoutSettingsFile(const std::filesystem::path& file) {
  AllowWrites();
  shell::ForgetKeptSettings();
  std::error_code ec;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
  std::filesystem::remove(file, ec);
  std::filesystem::create_directories(file.parent_path(), ec);
}

// A settings file of `text` that is read only (our INI writer refuses it,
// whoever runs the program).
inline void WriteReadOnlySettingsFile(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary) << text;
  ::chmod(file.c_str(), 0444);
}

} // namespace testsupport
