// The first page a main window draws, after start-up or after a rebuild, is
// laid out as every later one: switching Print White off and on, which
// builds the page background anew, changes neither the page on screen nor
// the gaps and offsets the print reads.
#include "main_window_fixture.h"
#include "main_window_scenarios.h"

#include <cstdint>
#include <functional>

#include "raster/bitmap_bits.h"
#include "ui/control_values.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "windows/shell/language/language_dialog.h"
#include "windows/shell/page_setup/page_preview.h"
#include "windows/shell/window/main_menu_ids.h"
#include "windows/shell/window/main_window_ids.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

struct PageShown {
  raster::BitmapBits page;
  int backgroundWidth = 0, backgroundHeight = 0;
  std::intptr_t gapX = 0, gapY = 0, offsetX = 0, offsetY = 0;
};

PageShown Shown(ui::Dialog d) {
  return {ui::picture(d, PreviewGraphic),
          PreviewBackgroundBits().Width(),
          PreviewBackgroundBits().Height(),
          ui::windowSlot(d, TileGapXPtSlot),
          ui::windowSlot(d, TileGapYPtSlot),
          ui::windowSlot(d, ImageOffsetXPtSlot),
          ui::windowSlot(d, ImageOffsetYPtSlot)};
}

void ExpectSamePage(const PageShown& first, const PageShown& later) {
  EXPECT_EQ(first.backgroundWidth, later.backgroundWidth);
  EXPECT_EQ(first.backgroundHeight, later.backgroundHeight);
  EXPECT_TRUE(first.page == later.page) << "the page on screen differs";
  EXPECT_EQ(first.gapX, later.gapX);
  EXPECT_EQ(first.gapY, later.gapY);
  EXPECT_EQ(first.offsetX, later.offsetX);
  EXPECT_EQ(first.offsetY, later.offsetY);
}

// The copies asked for, drawn; then the page as it is, against the page
// once Print White was switched off and on.
void ExpectFirstPageAsLater(ui::Dialog d, int across, int down) {
  ASSERT_TRUE(image::ImageState().imageLoaded);
  ui::setText(d, XCopyEdit, std::to_string(across));
  ui::setText(d, YCopyEdit, std::to_string(down));
  DrawPagePreview(d);
  ASSERT_EQ(ui::text(d, TotalCopiesEdit), " " + std::to_string(across * down));
  const PageShown first = Shown(d);
  ASSERT_TRUE(ui::user::click(d, PrintWhiteCheck));
  ASSERT_TRUE(ui::user::click(d, PrintWhiteCheck));
  ASSERT_TRUE(ui::isChecked(d, PrintWhiteCheck));
  ExpectSamePage(first, Shown(d));
}

} // namespace

TEST_F(MainWindowTest, TheFirstPageIsDrawnAsEveryLaterOne) {
  shelltest::InstallProfiles(folders.program());
  const auto picture = folders.root() / "small.bmp";
  shelltest::WriteTestBmp(picture, 150, 160, 300); // 36 x 38.4 points
  using Then = std::function<void(ui::Dialog)>;
  struct Way {
    const char* name;
    std::function<void(ui::Dialog, const Then&)> run;
  };
  const Way ways[] = {
      {"start-up", [](ui::Dialog d, const Then& then) { then(d); }},
      {"rebuild after a language change",
       [](ui::Dialog d, const Then& then) {
         OnNextMainWindow([](ui::Dialog language) { ui::user::click(language, LanguageOkButton); });
         OnNextMainWindow(then);
         ASSERT_TRUE(ui::user::menuCommand(d, CmdLanguage));
       }},
  };
  struct Copies {
    int across, down;
  };
  for (const Way& way : ways) {
    for (const Copies copies : {Copies{1, 1}, Copies{3, 4}}) {
      SCOPED_TRACE(std::string(way.name) + ", " + std::to_string(copies.across) + " x " +
                   std::to_string(copies.down));
      image::ImageState() = {};
      ui::script::reset();
      int checked = 0;
      RunMainWindow([&](ui::Dialog d) {
        ASSERT_TRUE(shelltest::LoadPictureIntoWindow(d, picture));
        way.run(d, [&](ui::Dialog shown) {
          ++checked;
          ExpectFirstPageAsLater(shown, copies.across, copies.down);
        });
      });
      EXPECT_EQ(checked, 1);
    }
  }
}
