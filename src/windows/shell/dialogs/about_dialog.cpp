/*
 * Builds and runs the modal About dialog, along with the text helpers its labels use. kControls
 * gives each control's kind and place, and ControlText supplies the words by id. Those words are
 * the title, the release block from AboutReleaseText and the language line from AboutLanguageLine.
 * AboutLanguageLine appends the language file's last change time from FileChangeText. Only the
 * close button and the window's close box end the dialog.
 */
#include "windows/shell/dialogs/about_dialog.h"

#include <array>
#include <chrono>
#include <system_error>

#include "platform/program_folders.h"
#include "resources/bitmaps.h"
#include "windows/shell/window/close_dialog.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_table.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace shell {

namespace {

using ui::ControlKind;

// The text numbers are the control ids: ControlText knows each one's words.
constexpr std::array<ui::ControlRow, 4> kControls = {{
    {ControlKind::CentreLabel, AboutTitleLabel, AboutTitleLabel, {89, 3, 250, 20}},
    {ControlKind::CentreLabel, AboutReleaseLabel, AboutReleaseLabel, {36, 40, 340, 180}},
    {ControlKind::Label, AboutLanguageLabel, AboutLanguageLabel, {10, 270, 250, 60}},
    {ControlKind::Button, AboutCloseButton, AboutCloseButton, {334, 285, 65, 30}},
}};

// Called by buildControls once per row; an id it does not list gets an empty string.
std::string ControlText(int id) {
  switch (id) {
  case AboutTitleLabel: return "Quillmere Pro";
  case AboutReleaseLabel: return AboutReleaseText();
  case AboutLanguageLabel:
    // Reads [Active] "Language" each time the dialog is built, so the line shows the choice stored
    // at that moment.
    return AboutLanguageLine(platform::ProgramFolder(), ReadUserSetting("Active", "Language"));
  case AboutCloseButton: return Text(8);
  default: return {};
  }
}

void BuildControls(ui::Dialog d) {
  ui::buildControls(d, kControls, ControlText);
  // The title font can only be set after buildControls, since the label must already exist.
  ui::setFont(d, AboutTitleLabel, 12, true, "MS Sans Serif");
}

int AboutDialogProc(ui::Dialog d, const ui::Message& m) {
  switch (m.kind) {
  case ui::Msg::Command:
    // Any command other than a click on the close button returns 0 and leaves the dialog open.
    if (m.notify != ui::Notify::Clicked || m.id != AboutCloseButton) return 0;
    CloseDialog(d);
    return 1;
  case ui::Msg::Close: CloseDialog(d); return 1;
  default: return 0;
  }
}

} // namespace

std::string AboutReleaseText() {
  return ">>>>> Release " + std::string(kReleaseNumber) + " <<<<<<" + "\r\n" + "Program Version " +
         std::string(kProgramVersion) + "\r\n";
}

// No step throws, because the error_code overloads are used; a missing or non-regular file stops
// at the first test.
std::optional<std::string> FileChangeText(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  // Converts file_clock to system_clock and then to time_t, so the C local-time functions can
  // break it into fields.
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
#ifdef _WIN32
  // localtime_s reports success with 0, while localtime_r returns null on failure; both fill the
  // caller's struct.
  if (localtime_s(&local, &t) != 0) return std::nullopt;
#else
  if (!localtime_r(&t, &local)) return std::nullopt;
#endif
  char text[32];
  // The formatted text is 19 characters and fits in 32 bytes; strftime returns 0 only when it does
  // not fit.
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) return std::nullopt;
  return std::string(text);
}

std::string AboutLanguageLine(const std::filesystem::path& programFolder, std::string_view language) {
  // Appending an empty path adds the trailing separator the line starts with.
  const std::filesystem::path folder = programFolder / "";
  std::string line = folder.string() + std::string(language) + "\r\n";
  // With no stored language, only the folder and CR LF are returned, with no date.
  if (language.empty()) return line;
  // Found as the loader finds it: the stored name may differ in case.
  const std::string onDisk = platform::FileNameWithoutCase(programFolder, language);
  // The date follows the CR LF directly with no line end of its own; an unreadable file adds
  // nothing.
  if (const auto changed = FileChangeText(folder / onDisk)) line += *changed;
  return line;
}

void ShowAboutDialog(ui::Dialog parent) {
  ui::Dialog d = ui::createDialog(parent, Text(65), {0, 0, 412, 330}, ui::CentreOnOwner);
  if (!d) return;
  const raster::BitmapBits icon = resources::ProgramIcon();
  ui::setIcon(d, icon);
  BuildControls(d);
  ui::runModal(d, AboutDialogProc);
}

} // namespace shell
