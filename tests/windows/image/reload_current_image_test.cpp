// The commands that load the picture on screen again (Flip, Background
// Removal and the profile commands) load that picture's own file, whatever
// the recent-files list holds.
#include "image_open_commands_fixture.h"

#include "windows/shell/main_window_scenarios.h"

#include <functional>

using namespace shell;
using imagetest::OpenCommandsTest;
using shelltest::InksAt;

namespace {

struct ReloadCommand {
  const char* name;
  std::function<void(ui::Dialog)> run;
  // True when the picture on screen shows what the command asked of it.
  std::function<bool(ui::Dialog)> applied;
};

bool StatusLoaded(ui::Dialog d) { return ui::text(d, StatusLabel) == Text(36); }

void ProfileMenu(ui::Dialog d, int command) {
  ui::script::onNextFileDialog(""); // a cancelled chooser reloads all the same
  ASSERT_TRUE(ui::user::menuCommand(d, command));
}

const std::vector<ReloadCommand>& ReloadCommands() {
  static const std::vector<ReloadCommand> commands = {
      {"Flip", [](ui::Dialog d) { ASSERT_TRUE(ui::user::click(d, FlipCheck)); },
       [](ui::Dialog) { return InksAt(0, 0) == "CY" && InksAt(0, 1) == "CM"; }}, // turned by 180 degrees
      {"Background Removal", [](ui::Dialog d) { ASSERT_TRUE(ui::user::click(d, BackgroundRemovalCheck)); },
       [](ui::Dialog) { return image::ImageState().pixelGrid.At(0, 0).a == 0; }}, // the red corner is background
      {"Default Profiles", [](ui::Dialog d) { ASSERT_TRUE(ui::user::menuCommand(d, CmdDefaultProfiles)); },
       StatusLoaded},
      {"Input Profile", [](ui::Dialog d) { ProfileMenu(d, CmdInputProfile); }, StatusLoaded},
      {"Output Profile", [](ui::Dialog d) { ProfileMenu(d, CmdOutputProfile); }, StatusLoaded},
  };
  return commands;
}

class ReloadCurrentImageTest : public OpenCommandsTest {
protected:
  // Runs every reload command on a fresh window showing `picture`; `spoil`
  // then does to the recent list what the case is about.
  void EachCommandReloads(const std::filesystem::path& picture, const std::function<void()>& spoil) {
    for (const ReloadCommand& command : ReloadCommands()) {
      image::ImageState() = {};
      ui::script::reset();
      RunMainWindow([&](ui::Dialog d) {
        ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture)) << command.name;
        spoil();
        ui::setText(d, StatusLabel, "before");
        command.run(d);
        EXPECT_TRUE(ui::script::shownMessages().empty()) << command.name << ": "
                                                         << ui::script::shownMessages().front().text;
        EXPECT_TRUE(image::ImageState().imageLoaded) << command.name;
        EXPECT_EQ(image::ImageState().imagePath, picture.string()) << command.name;
        EXPECT_EQ(image::ImageState().loadedWidthPx, 40) << command.name;
        EXPECT_EQ(ui::caption(d), "Quillmere Pro - " + picture.filename().string()) << command.name;
        EXPECT_TRUE(command.applied(d)) << command.name;
      });
    }
  }
};

} // namespace

// The list could not be written when this picture was opened (a read-only
// folder, a full disk), so its first entry still names the picture before.
TEST_F(ReloadCurrentImageTest, ReloadsThePictureOnScreenWhenTheListNamesAnOlderOne) {
  const auto older = Copy("rgb3x2.png", "older.png");
  const auto picture = folders.root() / "this photo.bmp";
  shelltest::WriteTestBmp(picture, 40, 20, 72);
  EachCommandReloads(picture, [&] {
    WriteRecentFiles({older.string(), "", "", "", "", older.parent_path().string() + "/"});
  });
}

// The list keeps 256 characters of a path; the picture's file is found by
// its whole path.
TEST_F(ReloadCurrentImageTest, ReloadsAPictureWhosePathIsLongerThanTheListKeeps) {
  const auto folder = folders.root() / std::string(120, 'd') / std::string(120, 'e');
  std::filesystem::create_directories(folder);
  const auto picture = folder / "long named photo.bmp";
  shelltest::WriteTestBmp(picture, 40, 20, 72);
  ASSERT_GT(picture.string().size(), 256u);
  EachCommandReloads(picture, [] {});
}

// The file of the picture on screen is gone when the profiles change: the
// picture goes, and so does the entry that names that file (the list keeps
// the first 256 characters of a long path); an older picture's entry that a
// failed write left in first place stays.
TEST_F(ReloadCurrentImageTest, AReloadOfADeletedFileRemovesOnlyItsOwnEntry) {
  const auto older = Copy("rgb3x2.png", "older.png");
  const auto longFolder = folders.root() / std::string(120, 'd') / std::string(120, 'e');
  std::filesystem::create_directories(longFolder);
  struct Case {
    std::filesystem::path picture;
    bool listStale;
    std::vector<std::string> listAfter;
  };
  const Case cases[] = {
      {folders.root() / "gone.bmp", true, {older.string(), "", "", "", ""}},
      {longFolder / "gone photo.bmp", false, {older.string(), "", "", "", ""}},
  };
  for (const Case& c : cases) {
    shelltest::WriteTestBmp(c.picture, 40, 20, 72);
    WriteRecentFiles({older.string(), "", "", "", "", older.parent_path().string() + "/"});
    image::ImageState() = {};
    ui::script::reset();
    RunMainWindow([&](ui::Dialog d) {
      ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, c.picture));
      if (c.listStale) WriteRecentFiles({older.string(), "", "", "", "", older.parent_path().string() + "/"});
      std::filesystem::remove(c.picture);
      Menu(d, CmdDefaultProfiles);
      EXPECT_EQ(Entries(), c.listAfter) << c.picture;
      EXPECT_FALSE(image::ImageState().imageLoaded) << c.picture;
      EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File") << c.picture;
      EXPECT_EQ(ui::text(d, StatusLabel), Text(32)) << c.picture;
    });
  }
}
