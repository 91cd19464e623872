#include "windows/shell/settings/settings_files.h"

#include <filesystem>
#include <string>
#include <vector>

#include "image/curves/tone_curves.h"
#include "platform/ini_file.h"
#include "platform/number_forms.h"
#include "platform/regular_file.h"
#include "shell/language/language_texts.h"
#include "shell/page_setup/custom_paper.h"
#include "shell/page_setup/page_geometry.h"
#include "shell/page_setup/paper_lookup.h"
#include "shell/page_setup/paper_sizes.h"
#include "shell/settings/settings_file_loaders.h"
#include "shell/settings/settings_in_force.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"
#include "windows/shell/page_setup/fit_to_page.h"
#include "windows/shell/page_setup/paper_sizes_apply.h"
#include "windows/shell/window/main_window_ids.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// A settings file is a few hundred bytes; anything far larger is not one,
// and every key read would load it whole again.
constexpr std::uintmax_t kLargestSettingsFile = 1 << 20;

std::string LastConfigFolder() {
  return ReadUserValue("Directory", "Last Config", 259).value;
}

// The folder of the chosen file with its trailing separator (a failure is
// not reported).
void RememberFolder(const std::string& chosen) {
  std::string folder = fs::path(chosen).parent_path().string();
  if (folder.empty() || folder.back() != fs::path::preferred_separator) folder += fs::path::preferred_separator;
  const platform::IniEdit edit{"Directory", "Last Config", folder};
  WriteUserSettingsUnreported(std::span(&edit, 1));
}

ui::FileDialogOptions DialogOptions(int titleText, std::string folder) {
  ui::FileDialogOptions o;
  o.title = Text(titleText);
  o.filters = {{"BCFG Files .bcfg", "*.bcfg"}};
  o.folder = std::move(folder);
  o.defaultExt = "bcfg";
  return o;
}

SettingsSnapshot TakeSnapshot(ui::Dialog main) {
  SettingsSnapshot s;
  s.whiteMaskLabel = ui::text(main, WhiteDensityValueLabel);
  s.displayWhite = ui::isChecked(main, DisplayWhiteCheck);
  s.printWhite = ui::isChecked(main, PrintWhiteCheck);
  s.thresholdOn = ui::isChecked(main, ThresholdOnCheck);
  s.thresholdLabel = ui::text(main, WhiteThresholdValueLabel);
  s.rightMargin = ReadUserSetting("Active", "Right Margin");
  s.leftMargin = ReadUserSetting("Active", "Left Margin");
  s.bottomMargin = ReadUserSetting("Active", "Bottom Margin");
  s.topMargin = ReadUserSetting("Active", "Top Margin");
  s.paperSize = ui::text(main, PaperSizeCombo);
  s.curvesText = image::FormatCurvesHex(image::CurrentToneCurves().curves);
  s.whiteFirst = ReadUserSetting("Active", "T_ORDER") == "WF";
  return s;
}

enum class FileCheck { Usable, NotASettingsFile, CannotBeRead };

// Opened and read as the loaders will read it: a file that cannot be read
// would load as one without keys, every value its default.
FileCheck CheckSettingsFile(const fs::path& file) {
  platform::RegularFile opened;
  switch (opened.Open(file)) {
    case platform::RegularFile::Opened::Ok: break;
    case platform::RegularFile::Opened::NotAFile: return FileCheck::NotASettingsFile;
    case platform::RegularFile::Opened::CannotOpen: {
      std::error_code ec;
      return fs::exists(file, ec) ? FileCheck::CannotBeRead : FileCheck::NotASettingsFile;
    }
  }
  if (opened.size() > kLargestSettingsFile) return FileCheck::NotASettingsFile;
  std::vector<std::uint8_t> bytes;
  return opened.ReadStart(static_cast<std::size_t>(opened.size()) + 1, bytes) ? FileCheck::Usable
                                                                              : FileCheck::CannotBeRead;
}

// The chosen item's size by the paper list's own rule, so a file names the
// same paper as the list and the print. Nothing found: the size stays. A
// refused record adds its line to `refused`.
void SizePaper(ui::Dialog main, const std::string& item, std::vector<std::string>& refused) {
  const auto paper = LookUpPaper(item);
  if (!paper) return;
  if (paper->custom && !IsUsableCustomPaperSize(*paper->custom)) {
    SelectA4Instead(main);
    refused.push_back(UnusableCustomPaperText(paper->custom->name));
    return;
  }
  Page().paperWidthPt = paper->widthPt;
  Page().paperHeightPt = paper->heightPt;
  if (paper->trayLock) LockTray(main);
}

// The item of that very name first: names that differ only in case (a
// custom "a4" beside "A4") are different papers.
int FindNamedItem(ui::Dialog main, const std::string& paper) {
  int index = FindPaperItem(main, PaperSizeCombo, paper);
  for (int i = 0; index < 0 && i < ui::itemCount(main, PaperSizeCombo); ++i) {
    if (platform::EqualsNoCase(ui::itemText(main, PaperSizeCombo, i), paper)) index = i;
  }
  return index;
}

void SelectPaper(ui::Dialog main, const FilePaperName& paper, std::vector<std::string>& refused) {
  int index = FindNamedItem(main, paper.whole);
  if (index < 0 && paper.read != paper.whole) index = FindNamedItem(main, paper.read);
  if (index < 0 && paper.asWritten != paper.whole) index = FindNamedItem(main, paper.asWritten);
  // A name the list does not hold selects its first item.
  ui::setSelection(main, PaperSizeCombo, index < 0 ? 0 : index);
  SizePaper(main, ui::text(main, PaperSizeCombo), refused);
}

void WriteMargins(const FileMargins& m) {
  WriteUserSetting("Active", "Right Margin", m.right);
  WriteUserSetting("Active", "Left Margin", m.left);
  WriteUserSetting("Active", "Bottom Margin", m.bottom);
  WriteUserSetting("Active", "Top Margin", m.top);
}

// Values that would print something the file never meant are not taken:
// the current ones stay and the user is told once, after the load.
void LoadChosenFile(ui::Dialog main, const fs::path& file, StartupSettings& record) {
  const WhiteControlsNow now{ui::position(main, WhiteDensityTrackbar), ui::isChecked(main, DisplayWhiteCheck),
                             ui::isChecked(main, PrintWhiteCheck), ui::isChecked(main, ThresholdOnCheck)};
  std::vector<std::string> refused;
  ReadWhiteSettings(file, now, record);
  // The margins are checked on the paper the file chooses, so that paper is
  // chosen first (choosing it leaves the margins alone).
  const auto margins = ReadFileMargins(file);
  const HeldPaper before = HoldPaper(main, ui::text(main, PaperSizeCombo));
  const FilePaperName paper = ReadFilePaperSize(file);
  if (!paper.empty()) SelectPaper(main, paper, refused);
  PageGeometry& page = Page();
  if (margins && AreUsableMargins(FileMarginsInPoints(*margins), page.paperWidthPt, page.paperHeightPt)) {
    WriteMargins(*margins);
  } else if (margins) {
    refused.emplace_back(kRefusedMarginsLine);
  }
  // A file that changes the paper and not the margins (or whose margins
  // were refused) leaves the current margins in force on its paper: they
  // must leave room there too, or the page stays as it was.
  if (!paper.empty()) {
    if (auto line = SettleMarginsOnPaper(main, PaperChange::Chosen, before)) refused.push_back(std::move(*line));
    NotePaperOfPage(main);
  }

  FollowStoredMargins(main);

  if (const auto curves = ReadFileCurves(file, ReadUserSetting("Active", "T_ORDER"))) {
    if (image::IsCurvesHexText(*curves)) {
      image::ParseCurvesHex(image::CurrentToneCurves(), *curves);
    } else {
      refused.emplace_back(kRefusedCurvesLine);
    }
  }
  if (!refused.empty()) ui::messageBox(RefusedSettingsText(file, refused), Text(0), ui::MsgIcon::Warning);
}

int LoadFrom(ui::Dialog main, StartupSettings& record, bool builtIn) {
  record.unitCode = UnitCodeOf(UnitInForce());
  std::string folder = builtIn ? GetProgramFolders().common.string() : LastConfigFolder();
  if (folder.empty()) folder = GetProgramFolders().user.string();
  const std::string chosen = ui::chooseOpenFile(main, DialogOptions(93, folder));
  if (chosen.empty()) return 0;
  if (!builtIn) RememberFolder(chosen);
  // Nothing of a file that is refused is taken: the window keeps its values.
  switch (CheckSettingsFile(chosen)) {
    case FileCheck::Usable: break;
    case FileCheck::NotASettingsFile:
      ui::messageBox("This is not a settings file:\n" + chosen, Text(0), ui::MsgIcon::Warning);
      return 0;
    case FileCheck::CannotBeRead:
      ui::messageBox(std::string(kUnreadableSettingsText) + chosen, Text(0), ui::MsgIcon::Warning);
      return 0;
  }
  LoadChosenFile(main, chosen, record);
  return 1;
}

} // namespace

void SaveSettingsFile(ui::Dialog main) {
  ui::FileDialogOptions options = DialogOptions(94, LastConfigFolder());
  options.confirmOverwrite = true;
  const std::string chosen = ui::chooseSaveFile(main, options);
  if (chosen.empty()) return;
  // The folder is remembered only for a file that was really written.
  if (const int rc = WriteSettingsFile(chosen, TakeSnapshot(main)); rc != platform::kIniOk) {
    ui::messageBox(WriteFailureText(chosen, rc), "Quillmere", ui::MsgIcon::Error, ui::MsgButtons::Ok);
    return;
  }
  RememberFolder(chosen);
}

int LoadSettingsFile(ui::Dialog main, StartupSettings& record) { return LoadFrom(main, record, false); }

int LoadBuiltInSettingsFile(ui::Dialog main, StartupSettings& record) { return LoadFrom(main, record, true); }

} // namespace shell
