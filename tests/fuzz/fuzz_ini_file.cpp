// The private-profile reader and writer over a hostile INI file: the reads
// every settings access makes, then a write into the same file, which must
// give its value back and leave the other entries as they read before.
#include "fuzz_support.h"

#include "platform/ini_file.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::pair<const char*, const char*> kProbes[] = {
    {"Active", "Printer"}, {"active", "LANGUAGE"}, {"Papers", "Number"}, {"KYMC", "Profile"}, {"", ""},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& folders = fuzzsupport::Folders::Get();
  const auto file = folders.user() / "QuillmerePro.ini";
  fuzzsupport::WriteFile(file, data, size);

  std::vector<platform::IniRead> before;
  for (const auto& [section, key] : kProbes) {
    before.push_back(platform::IniReadValue(file, section, key));
    QLM_FUZZ_CHECK(before.back().value.size() <= 4 * platform::kIniMaxValueChars);
    QLM_FUZZ_CHECK(platform::IniReadValue(file, section, key, 10).value.size() <= 40);
  }
  for (const std::string& section : platform::IniSectionNames(file)) {
    for (const auto& [key, value] : platform::IniReadSection(file, section)) {
      // Every key a section lists can be read by its name.
      QLM_FUZZ_CHECK(platform::IniReadValue(file, section, key).found || key.empty());
    }
  }

  const int rc = platform::IniWriteValue(file, "QlmFuzz", "Probe", "written value");
  QLM_FUZZ_CHECK(rc == platform::kIniOk);
  const platform::IniRead back = platform::IniReadValue(file, "QlmFuzz", "Probe");
  QLM_FUZZ_CHECK(back.found && back.value == "written value");
  for (std::size_t i = 0; i < std::size(kProbes); ++i) {
    const platform::IniRead after = platform::IniReadValue(file, kProbes[i].first, kProbes[i].second);
    QLM_FUZZ_CHECK(after.found == before[i].found && after.value == before[i].value);
  }
  platform::IniDeleteKey(file, "Active", "Printer");
  return 0;
}
