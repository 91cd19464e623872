// The Background Removal box shows the request the next reload uses. An
// open that is cancelled or refused, a refused drop and a rebuild of the main
// window leave the box and the picture's removal as they were; a picture
// opened anew comes without removal and an unticked box, and so does the
// window once the picture has gone. Flip, which loads the picture again with
// the request, then removes the background exactly when the box is ticked.
// A rebuilt window offers the box as the load did: only for a picture
// without transparency.
#include "image_open_commands_fixture.h"

#include "image/image_test_support.h"
#include "windows/image/loading/image_open_commands.h"
#include "windows/shell/language/language_dialog.h"
#include "windows/shell/main_window_scenarios.h"

#include <functional>

using namespace shell;
using imagetest::OpenCommandsTest;

namespace {

// An opaque picture loses the pixels of its background colour only when
// the background was removed.
bool RemovalInGrids() {
  for (const image::InkPixel& cell : image::ImageState().pixelGrid.cells) {
    if (cell.a == 0) return true;
  }
  return false;
}

void ExpectBoxShowsRemoval(ui::Dialog d, bool removal) {
  EXPECT_EQ(ui::isChecked(d, BackgroundRemovalCheck), removal);
  EXPECT_EQ(ui::windowSlot(d, BackgroundRemovalRequestedSlot), removal ? 1 : 0);
  EXPECT_EQ(RemovalInGrids(), removal);
}

using Then = std::function<void(ui::Dialog)>;

struct Way {
  const char* name;
  bool keepsRemoval; // false: a new picture, loaded without removal, or none
  std::function<void(ui::Dialog, const Then&)> run;
};

} // namespace

TEST_F(OpenCommandsTest, TheBackgroundRemovalBoxShowsWhatTheNextReloadUses) {
  const auto picture = folders.root() / "keyed.bmp";
  shelltest::WriteTestBmp(picture, 40, 20, 72);
  const auto other = folders.root() / "other.bmp";
  shelltest::WriteTestBmp(other, 30, 20, 72);
  const auto refused = folders.root() / "refused.png";
  imagetest::WriteBytes(refused, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5});

  const Way ways[] = {
      {"open cancelled", true,
       [](ui::Dialog d, const Then& then) {
         ui::script::onNextFileDialog("");
         Menu(d, CmdOpenFile);
         then(d);
       }},
      {"open of a refused file", true,
       [&](ui::Dialog d, const Then& then) {
         Open(d, refused);
         ASSERT_EQ(ui::text(d, StatusLabel), Text(35));
         then(d);
       }},
      {"drop of a refused file", true,
       [&](ui::Dialog d, const Then& then) {
         ASSERT_TRUE(ui::user::dropFiles(d, PreviewGraphic, {refused.string()}));
         ASSERT_EQ(ui::text(d, StatusLabel), Text(35));
         then(d);
       }},
      {"rebuild after a language change", true,
       [](ui::Dialog d, const Then& then) {
         OnNextMainWindow([](ui::Dialog language) { ui::user::click(language, LanguageOkButton); });
         OnNextMainWindow(then);
         Menu(d, CmdLanguage);
       }},
      {"open of another picture", false,
       [&](ui::Dialog d, const Then& then) {
         Open(d, other);
         ASSERT_EQ(ui::text(d, StatusLabel), Text(36));
         then(d);
       }},
      {"reload of a picture whose file went away", false,
       [&](ui::Dialog d, const Then& then) {
         std::filesystem::remove(picture);
         Menu(d, CmdRecentFile1);
         shelltest::WriteTestBmp(picture, 40, 20, 72); // for the next round
         ASSERT_TRUE(image::CaptionShowsNoImage(d));
         then(d);
       }},
  };
  for (const Way& way : ways) {
    for (const bool removal : {true, false}) {
      SCOPED_TRACE(std::string(way.name) + (removal ? ", removal on" : ", removal off"));
      image::ImageState() = {};
      ui::script::reset();
      int checked = 0;
      RunMainWindow([&](ui::Dialog d) {
        ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
        if (removal) {
          ASSERT_TRUE(ui::user::click(d, BackgroundRemovalCheck));
        }
        ExpectBoxShowsRemoval(d, removal);
        way.run(d, [&](ui::Dialog shown) {
          ++checked;
          const bool kept = removal && way.keepsRemoval;
          ExpectBoxShowsRemoval(shown, kept);
          if (!image::ImageState().imageLoaded) return; // nothing left to reload
          EXPECT_EQ(ui::userSlot(shown, BackgroundRemovalCheck, ImageOpaqueFlagSlot), 1); // both pictures are opaque
          ASSERT_TRUE(ui::user::click(shown, FlipCheck)); // the next reload
          ASSERT_TRUE(image::ImageState().loadedFlipped);
          ExpectBoxShowsRemoval(shown, kept);
        });
      });
      EXPECT_EQ(checked, 1);
    }
  }
}

TEST_F(OpenCommandsTest, ARebuiltWindowOffersBackgroundRemovalAsTheLoadDid) {
  const struct {
    const char* fixture; // nullptr: nothing loaded
    bool offered;
  } cases[] = {{"rgb3x2.png", true}, {"rgba3x2.png", false}, {nullptr, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture ? c.fixture : "no picture");
    image::ImageState() = {};
    ui::script::reset();
    int rebuilt = 0;
    RunMainWindow([&](ui::Dialog d) {
      if (c.fixture) {
        ASSERT_TRUE(ui::user::dropFiles(d, PreviewGraphic, {Copy(c.fixture, std::string("rebuilt-") + c.fixture).string()}));
        ASSERT_EQ(ui::text(d, StatusLabel), Text(36));
      }
      ASSERT_EQ(ui::isEnabled(d, BackgroundRemovalCheck), c.offered);
      OnNextMainWindow([](ui::Dialog language) { ui::user::click(language, LanguageOkButton); });
      OnNextMainWindow([&](ui::Dialog shown) {
        ++rebuilt;
        EXPECT_EQ(ui::isEnabled(shown, BackgroundRemovalCheck), c.offered);
        EXPECT_FALSE(ui::isChecked(shown, BackgroundRemovalCheck));
        if (c.fixture) {
          EXPECT_EQ(ui::userSlot(shown, BackgroundRemovalCheck, ImageOpaqueFlagSlot), c.offered ? 1 : 0);
        }
      });
      Menu(d, CmdLanguage);
    });
    EXPECT_EQ(rebuilt, 1);
  }
}
