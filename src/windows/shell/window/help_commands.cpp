#include "windows/shell/window/help_commands.h"

#include "platform/program_folders.h"
#include "shell/language/language_texts.h"
#include "ui/desktop.h"
#include "ui/message_box.h"

#include <string>

namespace shell {

namespace {

constexpr int kFirstHelpDocumentText = 301;

// The names come from a language file anyone can hand over, so only files
// of the program's own folder are opened.
void OpenHelp(std::string_view name) {
  const auto path = HelpFilePath(name);
  if (!path) {
    ui::messageBox("No help file is named for this item: \"" + std::string(name) + "\"", Text(0),
                   ui::MsgIcon::Warning);
    return;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    ui::messageBox("The help file could not be found:\r\n" + path->string(), Text(0), ui::MsgIcon::Warning);
    return;
  }
  if (!ui::openDocument(path->string()))
    ui::messageBox("The help file could not be opened:\r\n" + path->string(), Text(0), ui::MsgIcon::Warning);
}

} // namespace

std::optional<std::filesystem::path> HelpFilePath(std::string_view name) {
  const std::filesystem::path relative(name);
  if (name.empty() || relative.has_root_path()) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(platform::ProgramFolder(), ec);
  if (ec) return std::nullopt;
  // Links are followed too, so a link in the folder cannot lead out of it.
  const std::filesystem::path full = std::filesystem::weakly_canonical(folder / relative, ec);
  if (ec) return std::nullopt;
  const std::filesystem::path inside = full.lexically_relative(folder);
  if (inside.empty() || inside == "." || *inside.begin() == "..") return std::nullopt;
  return full;
}

void OpenHelpFile() { OpenHelp(kHelpFileName); }

void OpenHelpDocument(int number) {
  if (number < 1 || number > 6) return;
  OpenHelp(Text(kFirstHelpDocumentText + 2 * (number - 1)));
}

} // namespace shell
