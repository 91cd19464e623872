/*
 * Builds the main menu bar as data from the language texts: File, Tools, Utility and Help, in that
 * order. File ends with up to five recent-file items. Tools turns Load Settings into a submenu
 * when the all-users folder holds a "*.bcfg" file. Utility's toner-order item depends on the
 * printer model. Help leaves out items without a text. BuildMainMenu attaches the bar to the main
 * window, scanning the folder again on each build, and does nothing when there is no main window.
 */
#include "windows/shell/window/main_menu.h"

#include <filesystem>

#include "platform/number_forms.h"
#include "platform/text_encoding.h"
#include "shell/language/language_texts.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window.h"
#include "windows/shell/window/printer_in_use.h"
#include "shell/settings/settings_storage.h"

namespace shell {

namespace {

// Lengths count UTF-16 units, and 3 + 32 kept units plus "..." replace anything over 35. For
// example a 40-unit path shows as 38 units.
constexpr std::size_t kLongestShownPath = 35;
constexpr std::size_t kShownHead = 3;
constexpr std::size_t kShownTail = 32;

std::vector<ui::MenuItem> FileMenu(const RecentFiles& recent) {
  std::vector<ui::MenuItem> items = {
      ui::menuCommand(Text(11), CmdOpenFile),
      ui::menuCommand(Text(12) + "\tCtrl+P", CmdPrint),
      ui::menuCommand(Text(137), CmdPrintMargins),
      ui::menuCommand(Text(174), CmdPrintBlankPage),
      ui::menuCommand(Text(13) + "\tAlt+F4", CmdExit),
  };
  // Slot n always gets command CmdRecentFile1 + n, so an empty slot leaves a gap in the ids rather
  // than moving the later entries up.
  for (int n = 0; n < 5; ++n) {
    const std::string shown = RecentEntryText(recent[n]);
    if (!shown.empty()) items.push_back(ui::menuCommand(shown, CmdRecentFile1 + n));
  }
  return items;
}

std::vector<ui::MenuItem> ToolsMenu(bool builtInSettingsFiles) {
  ui::MenuItem profiles = ui::menuPopup(
      Text(290), {ui::menuCommand(Text(291), CmdDefaultProfiles),
                  ui::menuPopup(Text(292), {ui::menuCommand(Text(16), CmdInputProfile),
                                            ui::menuCommand(Text(17), CmdOutputProfile)})});
  // With built-in files, text 22 titles the submenu and also names its first item, which loads a
  // user file.
  ui::MenuItem loadSettings =
      builtInSettingsFiles ? ui::menuPopup(Text(22), {ui::menuCommand(Text(22), CmdLoadSettings),
                                                      ui::menuCommand(Text(209), CmdLoadBuiltInSettings)})
                           : ui::menuCommand(Text(22), CmdLoadSettings);
  return {
      ui::menuCommand(Text(15), CmdJpegSettings),
      ui::menuCommand(Text(266), CmdBlackRemoval),
      std::move(profiles),
      ui::menuCommand(Text(18), CmdColourAdjust),
      ui::menuCommand(Text(147), CmdCustomPaperSize),
      ui::menuCommand(Text(19), CmdUnits),
      ui::menuCommand(Text(240), CmdPatternPrintSetup),
      ui::menuCommand(Text(21), CmdSaveSettings),
      std::move(loadSettings),
      ui::menuCommand(Text(23), CmdLoadDefaults),
  };
}

std::vector<ui::MenuItem> UtilityMenu(std::string_view printerModel) {
  // "8432" anywhere in the model name counts. The toner-order item gets !model8432 as its third
  // argument.
  const bool model8432 = printerModel.find("8432") != std::string_view::npos;
  return {
      ui::menuCommand(Text(128), CmdPrinterMode),
      ui::menuCommand(Text(201), CmdTonerOrder, !model8432),
      ui::menuCommand(Text(270), CmdStatisticsSetup),
      ui::menuCommand(Text(20), CmdLanguage),
  };
}

// Help texts come only from a language file; an item without a text would be
// an empty line that opens nothing, so it is left out.
std::vector<ui::MenuItem> HelpMenu() {
  struct HelpItem {
    int text, command;
  };
  // Document n takes its title from text 300 + 2(n − 1), while OpenHelpDocument opens the file
  // named by the next odd text. For example document 2 is titled by 302 and opens the file named
  // by 303.
  constexpr HelpItem kHelp[] = {{300, CmdHelpDocument1}, {302, CmdHelpDocument2}, {304, CmdHelpDocument3},
                                {306, CmdHelpDocument4}, {308, CmdHelpDocument5}, {310, CmdHelpDocument6},
                                {299, CmdHelpFile},      {26, CmdAbout}};
  std::vector<ui::MenuItem> items;
  for (const auto& h : kHelp)
    if (!Text(h.text).empty()) items.push_back(ui::menuCommand(Text(h.text), h.command));
  return items;
}

} // namespace

// Only spaces are trimmed. A trimmed entry of 35 units or fewer is returned as it is, and an
// all-space entry gives "", which FileMenu skips.
std::string RecentEntryText(std::string_view entry) {
  while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
  while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
  const std::u16string text = platform::Utf8ToUtf16(entry);
  if (text.size() <= kLongestShownPath) return std::string(entry);
  return platform::Utf16ToUtf8(text.substr(0, kShownHead)) + "..." +
         platform::Utf16ToUtf8(text.substr(text.size() - kShownTail));
}

// Scans only the top level of the all-users folder. The extension is compared without case, so
// ".BCFG" counts, and the scan stops at the first regular file found. An error ends the scan,
// giving false unless a match came first.
bool HasBuiltInSettingsFiles() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(GetProgramFolders().common, ec), end; !ec && it != end;
       it.increment(ec)) {
    const auto& path = it->path();
    if (platform::EqualsNoCase(path.extension().string(), ".bcfg") && it->is_regular_file(ec)) return true;
  }
  return false;
}

std::vector<ui::MenuItem> MainMenuBar(const RecentFiles& recent, std::string_view printerModel,
                                      bool builtInSettingsFiles) {
  return {
      ui::menuPopup(Text(10), FileMenu(recent)),
      ui::menuPopup(Text(14), ToolsMenu(builtInSettingsFiles)),
      ui::menuPopup(Text(129), UtilityMenu(printerModel)),
      ui::menuPopup(Text(24), HelpMenu()),
  };
}

// The updated list is returned so the caller can keep it in step with the menu just built.
RecentFiles UpdateRecentFilesAndMenu(std::string_view argument) {
  RecentFiles list = UpdateRecentFiles(argument);
  BuildMainMenu(list);
  return list;
}

void BuildMainMenu(const RecentFiles& recent) {
  const ui::Dialog d = MainDialog();
  if (!d) return;
  // The model in use and a fresh folder scan decide the Utility and Tools items on each rebuild.
  ui::setMenuBar(d, MainMenuBar(recent, PrinterModel(), HasBuiltInSettingsFiles()));
}

} // namespace shell
