// A stand-in for the main window that the page preview benchmarks redraw:
// the controls the preview reads, settings in a temporary folder.
#pragma once

#include "shell/language/language_texts.h"
#include "shell/page_setup/paper_sizes.h"
#include "ui/application.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "windows/shell/window/main_window_ids.h"

#include <cstdlib>
#include <filesystem>

namespace benchsupport {

// Settings go to `temp` (made here); the texts and the default margins are
// set up as at start-up.
inline void StartInTemporaryFolder(const std::filesystem::path& temp) {
  std::filesystem::create_directories(temp / "user");
  std::filesystem::create_directories(temp / "common");
  setenv("QLM_USER_DATA_DIR", (temp / "user").c_str(), 1);
  setenv("QLM_COMMON_DATA_DIR", (temp / "common").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ui::ensureApplication();
  shell::CreateLanguageTexts();
  shell::LoadDefaultTexts();
  shell::WriteDefaultMargins();
  shell::SetPrintableArea(shell::ReadStoredMargins());
}

// The profiles built beside the benchmark, in a program folder under `temp`:
// without them the preview has no screen transform and shows no colours.
inline void InstallBuiltProfiles(const std::filesystem::path& temp) {
  const std::filesystem::path built = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "profiles";
  std::filesystem::create_directories(temp / "program" / "profiles");
  for (const char* name : {"sRGB.icm", "OKC711P2.ICM"}) {
    std::filesystem::copy_file(built / name, temp / "program" / "profiles" / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  setenv("QLM_PROGRAM_DIR", (temp / "program").c_str(), 1);
}

// The main window's preview controls with a preview `previewWidth` x
// `previewHeight` pixels, white printing on and the checkerboard page.
inline ui::Dialog BuildMainWindow(int previewWidth, int previewHeight) {
  using namespace shell;
  ui::Dialog d = ui::createDialog({}, "bench", {0, 0, 707 + previewWidth, previewHeight + 73});
  for (int id : {MediaTypeCombo, PaperSizeCombo, TrayCombo}) ui::addComboBox(d, id, {8, 177, 222, 200});
  for (int id : {CopiesEdit, XCopyEdit, YCopyEdit, TotalCopiesEdit, XSizeEdit, YSizeEdit, DpiEdit, ZoomEdit}) {
    ui::addEdit(d, id, "1", {8, 325, 35, 20});
  }
  for (int id : {DisplayWhiteCheck, ThresholdOnCheck, PrintWhiteCheck, PrintCmyCheck, MirrorCheck, RotateCheck,
                 FlipCheck, GuardAreaCheck, BackgroundRemovalCheck, BlackRemovalCheck, PatternPreviewCheck,
                 AutoTileCheck, OptimalLayoutCheck}) {
    ui::addCheckBox(d, id, "", {256, 24, 140, 20});
  }
  for (int id : {PrintWhiteCheck, PrintCmyCheck, DisplayWhiteCheck, ThresholdOnCheck, GuardAreaCheck}) {
    ui::setChecked(d, id, true);
  }
  ui::addLabel(d, WhiteThresholdValueLabel, "60%", {631, 80, 37, 20});
  ui::addLabel(d, WhiteDensityValueLabel, "100%", {632, 35, 37, 20});
  ui::addLabel(d, BrightnessValueLabel, "0%", {634, 175, 35, 20});
  ui::addLabel(d, ContrastValueLabel, "0%", {634, 225, 35, 20});
  ui::addOptionButton(d, AlignCentreOption, "", {620, 327, 20, 20}, ui::GroupStart);
  ui::addDrawing(d, PreviewGraphic, {698, 2, previewWidth, previewHeight}, ui::Sunken);
  ui::addStatusBar(d, StatusBar);
  ui::setStatusParts(d, StatusBar, {900, -1});
  ui::setWindowSlot(d, PreviewBackgroundIndexSlot, 17);
  return d;
}

} // namespace benchsupport
