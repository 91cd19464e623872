// The language files the language dialog offers and what its OK does with
// the choice: plain values, no window.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// At most this many ".lan3" entries of the folder listing are examined,
// usable or not.
inline constexpr int kLanguageFilesExamined = 30;

// The name up to its first ".", lower case with the first letter upper
// case: "ENGLISH.lan3" shows as "English".
std::string LanguageDisplayName(std::string_view fileName);

// The ".lan3" entries of the folder (extension in any case), in listing
// order. A folder listing has no order of its own here, so it is sorted by
// name without regard to case: the same list on every machine.
std::vector<std::string> ListLanguageFileNames(const std::filesystem::path& folder);

// Display names of the usable files (line 1 holds "V3") among the first
// kLanguageFilesExamined entries of the program folder's listing.
std::vector<std::string> UsableLanguageNames();

// What OK does with the selected item's text and the stored language.
enum class LanguageChoice {
  Keep,     // the stored language already contains the selection: just close
  Defaults, // nothing to choose and nothing stored: built-in texts, rebuild
  Load,     // load selection + ".lan3", store it, rebuild
};
LanguageChoice DecideLanguageChoice(std::string_view selection, std::string_view storedLanguage);

} // namespace shell
