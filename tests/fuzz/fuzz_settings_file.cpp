// A hostile settings file ("*.bcfg") through the readers that Load Settings
// runs on it, in the same order: white-toner keys, paper name, margins
// (checked on the paper, written into the user's settings and read back for
// the printable area) and the tone-curve text of either toner order.
#include "fuzz_support.h"

#include "image/curves/tone_curves.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_lookup.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_file_loaders.h"
#include "shell/settings/settings_storage.h"

#include <cmath>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& folders = fuzzsupport::Folders::Get();
  const auto file = folders.root() / "chosen.bcfg";
  fuzzsupport::WriteFile(file, data, size);
  std::error_code ec;
  std::filesystem::remove(shell::UserIniFile(), ec);

  shell::StartupSettings record{};
  shell::ReadWhiteSettings(file, shell::WhiteControlsNow{60, true, false, true}, record);

  if (const shell::FilePaperName paper = shell::ReadFilePaperSize(file); !paper.empty()) {
    shell::LookUpPaper(paper.whole);
    shell::LookUpPaper(paper.read);
    shell::LookUpPaper(paper.asWritten);
  }
  const shell::PageGeometry& page = shell::Page();
  const auto m = shell::ReadFileMargins(file);
  if (m && shell::AreUsableMargins(shell::FileMarginsInPoints(*m), page.paperWidthPt, page.paperHeightPt)) {
    shell::WriteUserSetting("Active", "Right Margin", m->right);
    shell::WriteUserSetting("Active", "Left Margin", m->left);
    shell::WriteUserSetting("Active", "Bottom Margin", m->bottom);
    shell::WriteUserSetting("Active", "Top Margin", m->top);
  }
  shell::SetPrintableArea(shell::ReadStoredMargins());
  // What the loader stores always leaves a printable area on the paper.
  QLM_FUZZ_CHECK(page.printableWidthPt > 0 && page.printableHeightPt > 0);

  for (const char* order : {"WL", "WF", "XX"}) {
    if (const auto curves = shell::ReadFileCurves(file, order)) {
      image::ToneCurveState state;
      image::ParseCurvesHex(state, *curves);
      for (const auto& row : state.tables)
        for (const std::int32_t v : row) QLM_FUZZ_CHECK(v >= 0 && v <= 255);
    }
  }
  return 0;
}
