// The About dialog: the program's name, its release and version, and the
// language file in use with its date.
#pragma once

#include "ui/types.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

enum AboutDialogControl : int {
  AboutTitleLabel = 1,
  AboutReleaseLabel,
  AboutLanguageLabel,
  AboutCloseButton,
};

inline constexpr std::string_view kReleaseNumber = "1.0";
inline constexpr std::string_view kProgramVersion = "1.0.0.59";

// ">>>>> Release 1.0 <<<<<<", CR LF, "Program Version 1.0.0.59", CR LF.
std::string AboutReleaseText();

// The last change of a file as local "YYYY-MM-DD HH:MM:SS"; nothing when
// the file cannot be read.
std::optional<std::string> FileChangeText(const std::filesystem::path& file);

// The program folder with its trailing separator and the stored language
// name, CR LF, then the file's date and time when it exists.
std::string AboutLanguageLine(const std::filesystem::path& programFolder, std::string_view language);

void ShowAboutDialog(ui::Dialog parent);

} // namespace shell
