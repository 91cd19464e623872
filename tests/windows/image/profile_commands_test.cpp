// The profile entries of the Tools menu: the choosers store the chosen file,
// and a loaded picture is loaded again with the new profiles (also after a
// cancel); without a picture nothing is reloaded.
#include "image_open_commands_fixture.h"

using namespace shell;
using imagetest::OpenCommandsTest;

namespace {

class ProfileCommandsTest : public OpenCommandsTest {
protected:
  // A usable input profile at a place of the user's choosing.
  std::filesystem::path OwnProfile() {
    const auto folder = folders.root() / "my profiles";
    std::filesystem::create_directories(folder);
    const auto path = folder / "mine.icm";
    std::filesystem::copy_file(std::filesystem::path(QLM_PROFILE_DIR) / "sRGB.icm", path);
    return path;
  }

  // The status line is "Loaded" again only when the picture was reloaded.
  static void MarkStatus(ui::Dialog d) { ui::setText(d, StatusLabel, "before"); }
  static bool Reloaded(ui::Dialog d) { return ui::text(d, StatusLabel) == Text(36); }
};

} // namespace

TEST_F(ProfileCommandsTest, ChosenInputProfileIsStoredAndThePictureReloaded) {
  const auto picture = Copy("rgb3x2.png", "cat.png");
  const auto profile = OwnProfile();
  RunMainWindow([&](ui::Dialog d) {
    Open(d, picture);
    MarkStatus(d);
    ui::script::onNextFileDialog(profile.string());
    Menu(d, CmdInputProfile);

    const auto& chooser = ui::script::shownFileDialogs().back();
    EXPECT_EQ(chooser.options.title, "Select Input Profile");
    ASSERT_EQ(chooser.options.filters.size(), 1u);
    EXPECT_EQ(chooser.options.filters[0].name, "ICC & ICM Profiles");
    EXPECT_EQ(chooser.options.filters[0].patterns, "*.icc;*.icm");
    EXPECT_EQ(chooser.options.fileName, "sRGB.icm"); // the current setting's name
    EXPECT_EQ(ReadUserSetting("Active", "ICM Profile In"), profile.string());
    ASSERT_EQ(ui::script::shownMessages().size(), 1u);
    EXPECT_EQ(ui::script::shownMessages()[0].text, "Please reload image to enable Profile");
    EXPECT_EQ(ui::script::shownMessages()[0].icon, ui::MsgIcon::Information);
    EXPECT_TRUE(Reloaded(d));
    EXPECT_TRUE(image::ImageState().imageLoaded);

    // The next chooser starts where the setting points.
    ui::script::onNextFileDialog("");
    MarkStatus(d);
    Menu(d, CmdInputProfile);
    EXPECT_EQ(ui::script::shownFileDialogs().back().options.folder, profile.parent_path().string());
    EXPECT_EQ(ui::script::shownFileDialogs().back().options.fileName, "mine.icm");
    EXPECT_EQ(ReadUserSetting("Active", "ICM Profile In"), profile.string());
    EXPECT_EQ(ui::script::shownMessages().size(), 1u);
    EXPECT_TRUE(Reloaded(d)); // a cancel reloads all the same
  });
}

TEST_F(ProfileCommandsTest, WithoutAPictureOnlyTheSettingsChange) {
  const auto profile = OwnProfile();
  RunMainWindow([&](ui::Dialog d) {
    WriteUserSetting("Active", "ICM Profile In", profile.string());
    WriteUserSetting("Active", "ICM Profile Out", "/somewhere/else.icc");
    MarkStatus(d);
    Menu(d, CmdDefaultProfiles);
    EXPECT_EQ(ReadUserSetting("Active", "ICM Profile Out"), "OKC711P2.ICM");
    EXPECT_EQ(ReadUserSetting("Active", "ICM Profile In"), "sRGB.icm");
    EXPECT_EQ(ui::text(d, StatusLabel), "before");

    ui::script::onNextFileDialog(profile.string());
    Menu(d, CmdOutputProfile);
    EXPECT_EQ(ui::script::shownFileDialogs().back().options.title, "Select Output Profile");
    EXPECT_EQ(ReadUserSetting("Active", "ICM Profile Out"), profile.string());
    EXPECT_EQ(ui::text(d, StatusLabel), "before");
    EXPECT_FALSE(image::ImageState().imageLoaded);
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File");
  });
}

TEST_F(ProfileCommandsTest, DefaultProfilesReloadALoadedPicture) {
  const auto picture = Copy("rgb3x2.png", "cat.png");
  RunMainWindow([&](ui::Dialog d) {
    Open(d, picture);
    MarkStatus(d);
    Menu(d, CmdDefaultProfiles);
    EXPECT_TRUE(Reloaded(d));
    EXPECT_EQ(ReadMostRecentFile(), picture.string());
  });
}

// A profile that cannot be used: its message, the defaults back, and the
// picture (whose file is fine) stays loaded and listed.
TEST_F(ProfileCommandsTest, UnusableProfileRestoresTheDefaultsAndKeepsThePicture) {
  const auto picture = Copy("rgb3x2.png", "cat.png");
  const auto bad = folders.root() / "bad.icc";
  imagetest::WriteBytes(bad, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'r', 'o', 'f', 'i', 'l', 'e'});
  RunMainWindow([&](ui::Dialog d) {
    Open(d, picture);
    ui::script::onNextFileDialog(bad.string());
    Menu(d, CmdOutputProfile);
    ASSERT_EQ(ui::script::shownMessages().size(), 2u);
    EXPECT_EQ(ui::script::shownMessages()[1].text, "Something odd with this image");
    EXPECT_EQ(ui::script::shownMessages()[1].icon, ui::MsgIcon::Warning);
    EXPECT_EQ(ReadUserSetting("Active", "ICM Profile Out"), "OKC711P2.ICM");
    EXPECT_TRUE(image::ImageState().imageLoaded);
    EXPECT_EQ(ReadMostRecentFile(), picture.string());
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - cat.png");
    EXPECT_TRUE(ui::isEnabled(d, PrintButton));

    MarkStatus(d);
    Menu(d, CmdRecentFile1); // the defaults load it again
    EXPECT_TRUE(Reloaded(d));
  });
}

// The same with no picture on screen: reopening entry 1 fails on the profile,
// not on the file, so the entry stays and the next reopen loads it.
TEST_F(ProfileCommandsTest, UnusableProfileWithoutAPictureKeepsTheRecentEntry) {
  const auto picture = Copy("rgb3x2.png", "cat.png");
  WriteRecentFileRecord(1, picture.string());
  RunMainWindow([&](ui::Dialog d) {
    WriteUserSetting("Active", "ICM Profile Out", (folders.root() / "missing.icc").string());
    MarkStatus(d);
    Menu(d, CmdRecentFile1);
    ASSERT_EQ(ui::script::shownMessages().size(), 1u);
    EXPECT_EQ(ui::script::shownMessages()[0].text, "Something odd with this image");
    EXPECT_EQ(ReadMostRecentFile(), picture.string());
    EXPECT_TRUE(ui::hasMenuItem(d, CmdRecentFile1));
    EXPECT_EQ(ui::text(d, StatusLabel), "before");
    EXPECT_FALSE(image::ImageState().imageLoaded);
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - No File");
    EXPECT_FALSE(ui::isEnabled(d, PrintButton));
    EXPECT_EQ(ReadUserSetting("Active", "ICM Profile Out"), "OKC711P2.ICM");

    Menu(d, CmdRecentFile1); // with the defaults back it loads
    EXPECT_TRUE(Reloaded(d));
    EXPECT_EQ(ui::caption(d), "Quillmere Pro - cat.png");
  });
}
