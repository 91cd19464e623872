/*
 * Lists the ".lan3" entries of a folder sorted by name without regard to case, examines the first
 * kLanguageFilesExamined, keeps those that pass the version check and turns their file names into
 * display names. DecideLanguageChoice turns the selected text and stored value into the action for
 * OK without touching any window.
 */
#include "shell/language/language_dialog_list.h"

#include <algorithm>
#include <system_error>

#include "platform/number_forms.h"
#include "platform/program_folders.h"
#include "shell/language/language_texts.h"

namespace shell {

namespace {

constexpr std::string_view kExtension = ".lan3";

bool HasLanguageExtension(const std::string& name) {
  // The strict size test rejects a name that is only ".lan3"; "x.LAN3" is accepted.
  return name.size() > kExtension.size() &&
         platform::EqualsNoCase(std::string_view(name).substr(name.size() - kExtension.size()), kExtension);
}

} // namespace

std::string LanguageDisplayName(std::string_view fileName) {
  std::string name = platform::AsciiLower(fileName.substr(0, fileName.find('.')));
  // "gERMAN.LAN3" becomes "German"; "pt.br.lan3" becomes "Pt", because the name ends at the first
  // dot.
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

std::vector<std::string> ListLanguageFileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code form, a missing or unreadable folder or a failed step ends the loop with
  // the names gathered so far instead of throwing.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (HasLanguageExtension(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = platform::AsciiLower(a), lb = platform::AsciiLower(b);
    // Names equal apart from case fall back to a byte compare, so "ABC.lan3" sorts before
    // "abc.lan3" and the order is strict.
    return la != lb ? la < lb : a < b;
  });
  return names;
}

std::vector<std::string> UsableLanguageNames() {
  std::vector<std::string> files = ListLanguageFileNames(platform::ProgramFolder());
  // The limit applies before the version check, so unusable files still use up places among the
  // 30.
  if (files.size() > kLanguageFilesExamined) files.resize(kLanguageFilesExamined);
  std::vector<std::string> names;
  for (const std::string& file : files)
    if (CheckLanguageFileVersion(file) == 0) names.push_back(LanguageDisplayName(file));
  return names;
}

LanguageChoice DecideLanguageChoice(std::string_view selection, std::string_view storedLanguage) {
  const std::string_view current = storedLanguage.substr(0, storedLanguage.find('.'));
  // find("") returns 0, so an empty selection with a non-empty stored language gives Keep;
  // Defaults needs both to be empty.
  if (!current.empty() && current.find(selection) != std::string_view::npos) return LanguageChoice::Keep;
  if (selection.empty()) return LanguageChoice::Defaults;
  return LanguageChoice::Load;
}

} // namespace shell
