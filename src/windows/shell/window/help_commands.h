// The Help menu: the help file and the help documents named by the language
// file, opened with the desktop's usual program.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace shell {

inline constexpr std::string_view kHelpFileName = "QLMPro.chm";

// The file for a help name: a plain name or a relative path that stays
// inside the program folder. No value for an empty name, an absolute path
// or one that leaves the folder.
std::optional<std::filesystem::path> HelpFilePath(std::string_view name);

// Opens the help file, or help document 1 to 6 (the file named by text
// 301, 303, ... 311). A name that is not usable, a missing file or a file
// the desktop cannot open is told in a message box.
void OpenHelpFile();
void OpenHelpDocument(int number);

} // namespace shell
