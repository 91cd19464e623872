// Where the program keeps its files.
//
//   per-user data   $QLM_USER_DATA_DIR, else $XDG_DATA_HOME/QuillmerePro,
//                   else ~/.local/share/QuillmerePro (created when missing)
//   all-users data  $QLM_COMMON_DATA_DIR, else <first of $XDG_DATA_DIRS>/QuillmerePro,
//                   else /usr/local/share/QuillmerePro (never created)
//   program folder  $QLM_PROGRAM_DIR, else the folder of the executable
//                   (language files, help documents, ICC profiles)
//   temp folder     std::filesystem::temp_directory_path()
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

std::filesystem::path UserDataFolder();   // created when missing
std::filesystem::path CommonDataFolder(); // not created
std::filesystem::path ProgramFolder();
std::filesystem::path TempFolder();

// A file of the program folder named without regard to case, as the
// settings name it (they were written on systems whose file names ignore
// case): the name as it stands on disk, or `name` itself when none matches.
std::string ProgramFileName(std::string_view name);
// The same lookup in another folder.
std::string FileNameWithoutCase(const std::filesystem::path& folder, std::string_view name);

// The folder for per-session files such as the single-instance lock:
// $XDG_RUNTIME_DIR when set, else the per-user data folder.
std::filesystem::path RuntimeFolder();

// "Give up the rest of the time slice".
void YieldTimeSlice();

} // namespace platform
