#include "shell/settings/settings_storage.h"

#include <set>

#include "platform/ini_file.h"
#include "platform/number_forms.h"
#include "platform/program_folders.h"
#include "platform/user_messages.h"

namespace shell {

namespace {
const char* kIniName = "QuillmerePro.ini";

// Files whose last write failed and whose failure has been shown: a
// read-only folder would otherwise bring up a box for every key of every
// command. Cleared for a file by its next successful write.
std::set<std::string>& FilesShownFailing() {
  static std::set<std::string> files;
  return files;
}

bool Report(const std::filesystem::path& file, int rc) {
  if (rc == platform::kIniOk) {
    FilesShownFailing().erase(file.string());
    return true;
  }
  if (FilesShownFailing().insert(file.string()).second)
    platform::ShowUserMessage(WriteFailureText(file, rc), "Quillmere", platform::MessageKind::Error);
  return false;
}
} // namespace

ProgramFolders GetProgramFolders() { return {platform::UserDataFolder(), platform::CommonDataFolder()}; }

std::filesystem::path UserIniFile() { return platform::UserDataFolder() / kIniName; }
std::filesystem::path CommonIniFile() { return platform::CommonDataFolder() / kIniName; }

std::string ReadUserSetting(std::string_view section, std::string_view key) {
  return platform::IniReadValue(UserIniFile(), section, key).value;
}

std::string ReadCommonSetting(std::string_view section, std::string_view key) {
  return platform::IniReadValue(CommonIniFile(), section, key).value;
}

std::string WriteFailureText(const std::filesystem::path& file, int errorCode) {
  std::string error;
  switch (errorCode) {
    case 2: error = "Error 2 - File not found"; break;
    case 3: error = "Error 3 - Path not found"; break;
    case 5: error = "Error 5 - Access denied (read only?)"; break;
    case 19: error = "Error 19 - Write protected media"; break;
    default: error = "Error" + platform::PlainNumber(errorCode); break;
  }
  return "Failed to write to:- \r\n" + file.string() + "\r\n" + error;
}

bool WriteIniSetting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                     std::string_view value) {
  return Report(file, platform::IniWriteValue(file, section, key, value));
}

bool WriteUserSettings(std::span<const platform::IniEdit> values) {
  const std::filesystem::path file = UserIniFile();
  return Report(file, platform::IniWriteValues(file, values));
}

void WriteUserSetting(std::string_view section, std::string_view key, std::string_view value) {
  WriteIniSetting(UserIniFile(), section, key, value);
}

void WriteCommonSetting(std::string_view section, std::string_view key, std::string_view value) {
  WriteIniSetting(CommonIniFile(), section, key, value);
}

} // namespace shell
