// The main window as it is painted: captions kept above the edits that
// overlap them, a check box text that wraps, and the stored place on a
// desktop of several screens.
#include "main_window_fixture.h"
#include "windows/shell/window/main_window_geometry.h"
#include "windows/shell/window/main_window_ids.h"
#include "support/ink_rows.h"
#include "ui/controls.h"
#include "ui/test_script.h"

namespace shell {
namespace {

using testsupport::InkRows;

using shelltest::MainWindowTest;


TEST_F(MainWindowTest, SizeCaptionsAreDrawnOverTheSizeEdits) {
  RunMainWindow([](ui::Dialog d) {
    for (const auto& [label, edit] : {std::pair{XSizeLabel, XSizeEdit}, std::pair{YSizeLabel, YSizeEdit}}) {
      EXPECT_GT(ui::script::look(d, label).stackIndex, ui::script::look(d, edit).stackIndex) << label;
      // The letters start within the 3 rows the edit reaches into the caption.
      const raster::BitmapBits shot = ui::script::grabClient(d);
      const ui::Rect r = ui::rect(d, label);
      const ui::Rect e = ui::rect(d, edit);
      ASSERT_GT(e.y + e.h, r.y);
      int top = -1;
      EXPECT_GT(InkRows(shot, r, &top), 0);
      EXPECT_LT(top, e.y + e.h) << label;
    }
  });
}

TEST_F(MainWindowTest, AutomaticTileTextWrapsInsteadOfBeingCut) {
  RunMainWindow([](ui::Dialog d) {
    // A language text longer than one line of the box.
    ui::setText(d, AutoTileCheck, "Automatic tile over the printable area");
    ui::setText(d, OptimalLayoutCheck, "Optimal layout");
    const raster::BitmapBits shot = ui::script::grabClient(d);
    const int oneLine = InkRows(shot, ui::rect(d, OptimalLayoutCheck));
    const int wrapped = InkRows(shot, ui::rect(d, AutoTileCheck));
    ASSERT_GT(oneLine, 0);
    EXPECT_GT(wrapped, oneLine + 4) << "two lines";
  });
}

TEST_F(MainWindowTest, StoredPlaceIsKeptOnAnyScreen) {
  // Main screen 1920 x 1080; a second one to its right, a little higher.
  const ui::Size main{1920, 1080};
  const ui::Rect whole{0, -200, 3200, 1280};
  const struct {
    const char *x, *y;
    int placeX, placeY;
  } cases[] = {
      {"2000", "100", 2000, 100},  // on the second screen: stays
      {"5000", "100", 2100, 100},  // beyond its right edge: moved back, 3200 - 1100
      {"100", "2000", 100, 480},   // below every screen: 1080 - 600
      {"100", "50", 100, 50},      // on the main screen
  };
  for (const auto& c : cases) {
    MainWindowLayout layout;
    const WindowPlace p = ApplyStoredGeometry({c.x, c.y, "1100", "600", "393"}, main, whole, layout);
    EXPECT_TRUE(p.stored);
    EXPECT_EQ(p.x, c.placeX) << c.x;
    EXPECT_EQ(p.y, c.placeY) << c.y;
  }
}

} // namespace
} // namespace shell
