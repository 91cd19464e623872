// Settings access: the per-user and the all-users "QuillmerePro.ini".
// Every call resolves the folders and opens the file anew.
//
// A value whose write fails (a locked account's folder, a read-only file,
// a full disk) stays in force for the rest of the run: it is kept in memory
// per file and every read of that file sees it where the file would hold
// it, so the window, the preview and the job are those of a writable
// folder. The next write to the file that succeeds stores the kept values
// with it. Settings files ("*.bcfg") are written apart and keep nothing:
// one that could not be saved is reported, never read back as if saved.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// With whether the key is there, cut at the reader's own limit.
platform::IniRead ReadUserValue(std::string_view section, std::string_view key, int maxChars);
// All key=value pairs of a per-user section in file order, the kept keys
// where a write would have put them.
std::vector<std::pair<std::string, std::string>> ReadUserSection(std::string_view section);
// The per-user file is there, or values of it are kept for this run (it
// would be there had the folder taken the write).
bool UserSettingsExist();

// A failed write shows "Failed to write to:- " with the path and the error
// text, then returns normally. The box is shown once per file: later
// failures of the same file stay silent until a write to it succeeds again.
void WriteUserSetting(std::string_view section, std::string_view key, std::string_view value);
void WriteCommonSetting(std::string_view section, std::string_view key, std::string_view value);

// Several values of the per-user file written at once (one read, one write;
// all or none), a failure reported as above. Returns true when the values
// are in force, stored or kept; false only for values no file takes (a
// line break in one).
bool WriteUserSettings(std::span<const platform::IniEdit> values);
// The same with a failure not shown (the defaults, the folder last chosen
// for settings files).
bool WriteUserSettingsUnreported(std::span<const platform::IniEdit> values);

// The text of the failure message for an error code (without the caption).
std::string WriteFailureText(const std::filesystem::path& file, int errorCode);

// Drops every kept value, as a new run starts (tests that start the program
// again in one process).
void ForgetKeptSettings();

} // namespace shell
