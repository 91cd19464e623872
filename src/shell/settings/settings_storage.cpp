#include "shell/settings/settings_storage.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "platform/number_forms.h"
#include "platform/program_folders.h"
#include "platform/user_messages.h"

namespace shell {

namespace {
const char* kIniName = "QuillmerePro.ini";

// What a run remembers of each settings file it writes: the values whose
// write failed, in the order they were first written, and whether its
// failure has been shown (a read-only folder would otherwise bring up a box
// for every key of every command). Both are cleared for a file by its next
// successful write.
struct WriteMemory {
  std::mutex guard;
  std::set<std::string> shownFailing;
  std::map<std::string, std::vector<platform::IniEdit>> kept;
};

WriteMemory& Memory() {
  static WriteMemory memory;
  return memory;
}

bool SameKey(const platform::IniEdit& a, const platform::IniEdit& b) {
  return platform::EqualsNoCase(a.section, b.section) && platform::EqualsNoCase(a.key, b.key);
}

std::vector<platform::IniEdit> KeptOf(const std::filesystem::path& file) {
  WriteMemory& m = Memory();
  const std::lock_guard lock(m.guard);
  const auto it = m.kept.find(file.string());
  return it == m.kept.end() ? std::vector<platform::IniEdit>{} : it->second;
}

// A key kept again keeps its place, as a rewritten key keeps its line.
void Keep(std::vector<platform::IniEdit>& kept, std::span<const platform::IniEdit> values) {
  for (const platform::IniEdit& v : values) {
    auto same = std::find_if(kept.begin(), kept.end(), [&](const platform::IniEdit& k) { return SameKey(k, v); });
    if (same != kept.end()) same->value = v.value;
    else kept.push_back(v);
  }
}

// Writes the kept values of `file` with `values` after them, all or none.
// Stored: nothing is kept any longer. Failed: `values` are kept too, unless
// no file would take them (a writable folder would not hold them either).
// Returns the writer's code and whether a box is due (`shown`: the failure
// is to be told).
std::pair<int, bool> Store(const std::filesystem::path& file, std::span<const platform::IniEdit> values,
                           bool shown) {
  WriteMemory& m = Memory();
  const std::lock_guard lock(m.guard);
  std::vector<platform::IniEdit>& kept = m.kept[file.string()];
  std::vector<platform::IniEdit> all = kept;
  Keep(all, values);
  const int rc = platform::IniWriteValues(file, all);
  if (rc == platform::kIniOk) {
    m.kept.erase(file.string());
    m.shownFailing.erase(file.string());
    return {rc, false};
  }
  if (rc != platform::kIniInvalidData) kept = std::move(all);
  return {rc, shown && m.shownFailing.insert(file.string()).second};
}

// The box is shown outside the lock: showing it may run the window's loop,
// which reads settings.
bool StoreAndTell(const std::filesystem::path& file, std::span<const platform::IniEdit> values, bool shown) {
  const auto [rc, due] = Store(file, values, shown);
  if (due)
    platform::ShowUserMessage(WriteFailureText(file, rc), "Quillmere", platform::MessageKind::Error);
  return rc != platform::kIniInvalidData;
}

void StoreOne(const std::filesystem::path& file, std::string_view section, std::string_view key,
              std::string_view value) {
  const platform::IniEdit edit{std::string(section), std::string(key), std::string(value)};
  StoreAndTell(file, std::span(&edit, 1), true);
}

} // namespace

ProgramFolders GetProgramFolders() { return {platform::UserDataFolder(), platform::CommonDataFolder()}; }

std::filesystem::path UserIniFile() { return platform::UserDataFolder() / kIniName; }
std::filesystem::path CommonIniFile() { return platform::CommonDataFolder() / kIniName; }

platform::IniRead ReadUserValue(std::string_view section, std::string_view key, int maxChars) {
  const std::filesystem::path file = UserIniFile();
  return platform::IniReadValue(file, section, key, maxChars, KeptOf(file));
}

std::string ReadUserSetting(std::string_view section, std::string_view key) {
  return ReadUserValue(section, key, platform::kIniMaxValueChars).value;
}

std::string ReadCommonSetting(std::string_view section, std::string_view key) {
  const std::filesystem::path file = CommonIniFile();
  return platform::IniReadValue(file, section, key, platform::kIniMaxValueChars, KeptOf(file)).value;
}

std::vector<std::pair<std::string, std::string>> ReadUserSection(std::string_view section) {
  const std::filesystem::path file = UserIniFile();
  return platform::IniReadSection(file, section, KeptOf(file));
}

bool UserSettingsExist() {
  const std::filesystem::path file = UserIniFile();
  std::error_code ec;
  return std::filesystem::exists(file, ec) || !KeptOf(file).empty();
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

bool WriteUserSettings(std::span<const platform::IniEdit> values) {
  return StoreAndTell(UserIniFile(), values, true);
}

bool WriteUserSettingsUnreported(std::span<const platform::IniEdit> values) {
  return StoreAndTell(UserIniFile(), values, false);
}

void WriteUserSetting(std::string_view section, std::string_view key, std::string_view value) {
  StoreOne(UserIniFile(), section, key, value);
}

void WriteCommonSetting(std::string_view section, std::string_view key, std::string_view value) {
  StoreOne(CommonIniFile(), section, key, value);
}

void ForgetKeptSettings() {
  WriteMemory& m = Memory();
  const std::lock_guard lock(m.guard);
  m.kept.clear();
}

} // namespace shell
