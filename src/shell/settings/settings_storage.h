// Settings access: the per-user and the all-users "QuillmerePro.ini".
// Every call resolves the folders and opens the file anew.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/ini_file.h"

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
// text, then returns normally. The box is shown once per file: later
// failures of the same file stay silent until a write to it succeeds again.
void WriteUserSetting(std::string_view section, std::string_view key, std::string_view value);
void WriteCommonSetting(std::string_view section, std::string_view key, std::string_view value);

// Writes one value into any INI file (settings files use the same rules),
// reporting a failure like the two routines above. Returns true on success.
bool WriteIniSetting(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, std::string_view value);

// Several values of the per-user file written at once (one read, one write;
// all or none), a failure reported as above. Returns true on success.
bool WriteUserSettings(std::span<const platform::IniEdit> values);

// The text of the failure message for an error code (without the caption).
std::string WriteFailureText(const std::filesystem::path& file, int errorCode);

} // namespace shell
