// The real main window with the shipped profiles installed, for the tests of
// the commands that load pictures into it.
#pragma once

#include "image/image_test_support.h"
#include "windows/shell/main_window_fixture.h"

#include "image/grids/image_state.h"
#include "windows/shell/window/main_menu_commands.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"
#include "shell/settings/recent_files.h"
#include "shell/settings/settings_storage.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/menu.h"

#include <filesystem>
#include <string>
#include <vector>

namespace imagetest {

class OpenCommandsTest : public shelltest::MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    std::filesystem::create_directories(folders.program() / "profiles");
    for (const char* name : {"sRGB.icm", "OKC711P2.ICM"})
      std::filesystem::copy_file(std::filesystem::path(QLM_PROFILE_DIR) / name, folders.program() / "profiles" / name);
  }

  // A fixture picture copied under a name of the test's own.
  std::filesystem::path Copy(const std::string& fixture, const std::string& name) {
    const auto path = folders.root() / name;
    std::filesystem::copy_file(Fixture(fixture), path);
    return path;
  }

  // A menu item chosen, as the window's handler passes it on.
  static void Menu(ui::Dialog d, int command) { ASSERT_TRUE(ui::user::menuCommand(d, command)); }

  // File, Open with `path` chosen in the dialog.
  static void Open(ui::Dialog d, const std::filesystem::path& path) {
    ui::script::onNextFileDialog(path.string());
    Menu(d, shell::CmdOpenFile);
  }

  static std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (int n = 1; n <= 5; ++n) out.push_back(shell::ReadRecentFileEntry(std::to_string(n)));
    return out;
  }
};

} // namespace imagetest
