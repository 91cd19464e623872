/*
 * Lets the user pick an ICC or ICM profile file for the input side or the output side, and stores
 * its path as a user setting in the Active section. Both choosers share one helper. It opens the
 * file chooser at the folder and file name of the path stored now, writes the chosen path back,
 * and then tells the user that a reload is needed. An empty result from the chooser returns before
 * anything is written.
 */
#include "windows/image/colour/profile_commands.h"

#include "image/colour/icc_profiles.h"
#include "shell/language/language_texts.h"
#include "shell/settings/settings_storage.h"
#include "ui/file_dialogs.h"
#include "ui/message_box.h"

#include <filesystem>
#include <string>

namespace image {

namespace {

constexpr int kTextSelectOutputProfile = 90;
constexpr int kTextSelectInputProfile = 91;
constexpr int kTextReloadForProfile = 92;

// When the stored value is only a file name, parent_path is empty, so the chooser gets no starting
// folder but still shows that name.
void ChooseProfile(ui::Dialog main, const char* key, int titleText) {
  const std::filesystem::path current(shell::ReadUserSetting("Active", key));
  ui::FileDialogOptions options;
  options.title = shell::Text(titleText);
  options.filters = {{"ICC & ICM Profiles", "*.icc;*.icm"}};
  options.folder = current.parent_path().string();
  options.fileName = current.filename().string();
  const std::string chosen = ui::chooseOpenFile(main, options);
  if (chosen.empty()) return;
  shell::WriteUserSetting("Active", key, chosen);
  ui::messageBox(shell::Text(kTextReloadForProfile), shell::Text(0), ui::MsgIcon::Information);
}

} // namespace

void ChooseInputProfile(ui::Dialog main) { ChooseProfile(main, "ICM Profile In", kTextSelectInputProfile); }

void ChooseOutputProfile(ui::Dialog main) { ChooseProfile(main, "ICM Profile Out", kTextSelectOutputProfile); }

void WriteDefaultProfileNames() {
  shell::WriteUserSetting("Active", "ICM Profile Out", std::string(kDefaultOutputProfile));
  shell::WriteUserSetting("Active", "ICM Profile IN", std::string(kDefaultInputProfile));
}

} // namespace image
