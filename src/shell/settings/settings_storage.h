// Settings access: the per-user and the all-users "QuillmerePro.ini".
// Every call resolves the folders and opens the file anew.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace shell {

struct ProgramFolders {
  std::filesystem::path user;   // created when missing
  std::filesystem::path common; // never created
};

ProgramFolders GetProgramFolders();
std::filesystem::path UserIniFile();
std::filesystem::path CommonIniFile();

// A missing file, section or key reads as "". At most 254 characters.
std::string ReadUserSetting(std::string_view section, std::string_view key);
std::string ReadCommonSetting(std::string_view section, std::string_view key);

// A failed write shows "Failed to write to:- " with the path and the error
// text once per call, then returns normally.
void WriteUserSetting(std::string_view section, std::string_view key, std::string_view value);
void WriteCommonSetting(std::string_view section, std::string_view key, std::string_view value);

// Writes one value into any INI file (settings files use the same rules),
// reporting a failure like the two routines above. Returns true on success.
bool WriteIniSetting(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, std::string_view value);

// The text of the failure message for an error code (without the caption).
std::string WriteFailureText(const std::filesystem::path& file, int errorCode);

} // namespace shell
