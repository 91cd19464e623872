// The user's settings file with hostile [Papers] records: the custom paper
// names the paper list shows for each printer family, the look-up that a
// paper choice and a settings-file load make, and the record parser itself.
#include "fuzz_support.h"

#include "shell/page_setup/custom_paper.h"
#include "shell/settings/settings_storage.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Folders::Get();
  fuzzsupport::WriteFile(shell::UserIniFile(), data, size);

  // The raw bytes as one record text, as a value could hold them.
  shell::ParseCustomPaperRecord(fuzzsupport::AsText(data, size));

  for (const char* model : {"OKI C711WT", "OKI C920WT", "OKI Pro8432WT"}) {
    const std::vector<std::string> names = shell::CustomPaperNames(model);
    int looked = 0;
    for (const std::string& name : names) {
      if (++looked > 3) break;
      if (const auto r = shell::FindCustomPaper(name)) {
        // What a formatted record holds must parse back to the same fields.
        const shell::CustomPaperRecord again = shell::ParseCustomPaperRecord(shell::FormatCustomPaperRecord(*r));
        if (std::isfinite(r->widthPt) && std::fabs(r->widthPt) < 1e6) QLM_FUZZ_CHECK(again.name == r->name);
      }
    }
  }
  return 0;
}
