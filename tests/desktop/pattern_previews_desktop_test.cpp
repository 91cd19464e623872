// The pattern dialogs' real-size previews on the 120-pixels-per-inch main
// screen that this test program sets up (desktop_test.cpp).
#include <gtest/gtest.h>

#include "ui/controls.h"
#include "ui/control_values.h"
#include "windows/pattern/import/shape_import_dialog.h"
#include "windows/pattern/pattern_dialogs_fixture.h"
#include "windows/pattern/setup/pattern_setup_dialog.h"

namespace {

constexpr double kScreenPixelsPerMm = 120 / 25.4;

// Width of the first black run of a picture row, from its left edge on.
int FirstRunWidth(const raster::BitmapBits& bits, int y) {
  int x = 0;
  while (x < bits.Width() && bits.Pixel(x, y) != raster::Rgb(0, 0, 0)) ++x;
  int width = 0;
  while (x + width < bits.Width() && bits.Pixel(x + width, y) == raster::Rgb(0, 0, 0)) ++width;
  return width;
}

using PatternPreviewsOnTheScreen = patterntest::PatternDialogTest;

TEST_F(PatternPreviewsOnTheScreen, ShapesAreDrawnAtTheirRealSizeOnThisScreen) {
  for (const auto& [key, value] : {std::pair{"Shape", "Rectangle"}, std::pair{"SizeX", "9"}, std::pair{"SizeY", "9"},
                                   std::pair{"Gap", "5"}, std::pair{"Screen", "0"}, std::pair{"Mask", " 0"}})
    shell::WriteUserSetting("RIP Patten Setup", key, value);
  int setupWidth = 0;
  OnNextDialog([&](ui::Dialog d) {
    setupWidth = FirstRunWidth(ui::picture(d, pattern::PatternSetupGraphic), 10);
    ui::user::click(d, pattern::PatternExitButton);
  });
  pattern::ShowPatternSetupDialog({}, {});
  EXPECT_NEAR(setupWidth, 9 * kScreenPixelsPerMm, 1.0); // 34 pixels at 96 per inch

  // The import preview: a unit square at 2 mm, zoomed twice.
  pattern::ImportedShape() = *patterntest::SquareShape("Square");
  int importWidth = 0;
  OnNextDialog([&](ui::Dialog d) {
    importWidth = FirstRunWidth(ui::picture(d, pattern::ImportPreviewGraphic), 10);
    ui::user::click(d, pattern::ImportExitButton);
  });
  pattern::ShowShapeImportDialog({});
  EXPECT_NEAR(importWidth, 4 * kScreenPixelsPerMm, 1.5); // 16 pixels at 96 per inch
}

} // namespace
