// A hostile language file in the program folder, loaded as the language
// setting names it; also the version check of the language dialog.
#include "fuzz_support.h"

#include "shell/language/language_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& folders = fuzzsupport::Folders::Get();
  fuzzsupport::WriteFile(folders.program() / "Fuzz.lan3", data, size);

  shell::CheckLanguageFileVersion("Fuzz.lan3");
  shell::LoadLanguageFile("fuzz.LAN3");
  const auto& texts = shell::LanguageTexts();
  QLM_FUZZ_CHECK(texts.size() > static_cast<std::size_t>(shell::kLastBuiltInText));
  QLM_FUZZ_CHECK(shell::Text(0) == "Quillmere Pro");
  return 0;
}
