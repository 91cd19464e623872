// Resizing the main window: the width follows the height and the preview
// grows with the window.
#include "main_window_fixture.h"

#include "windows/shell/window/main_window_ids.h"
#include "windows/shell/window/main_window_resize.h"
#include "windows/shell/page_setup/page_preview.h"
#include "shell/settings/settings_storage.h"
#include "ui/controls.h"

using namespace shell;
using shelltest::MainWindowTest;

namespace {

// Lets the window system deliver the size changes (ours and the handler's).
void Settle() {
  for (int i = 0; i < 5; ++i) ui::processEvents();
}

// The place is the window system's business (offscreen it shifts by the
// frame); the size is the rule's.
ui::Size OuterSize(ui::Dialog d) {
  const ui::Rect r = ui::outerRect(d);
  return {r.w, r.h};
}

} // namespace

TEST(ResizeRuleTest, WidthFollowsTheClampedHeight) {
  struct Case {
    int w, h;
    int width, height, preview, previewHeight;
  } cases[] = {
      {1000, 700, 1013, 511, 306, 433}, // either side too small: both snap
      {1500, 510, 1013, 511, 306, 433},
      {1500, 800, 1218, 800, 511, 723},
      {1017, 511, 1013, 511, 306, 433},
      {400, 1200, 1013, 511, 306, 433},
      {2000, 1200, 1500, 1200, 793, 1121},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const MainWindowLayout l = ResizeRule(c.w, c.h);
    EXPECT_EQ(l.mainDialogWidth, c.width);
    EXPECT_EQ(l.mainDialogHeight, c.height);
    EXPECT_EQ(l.savedPreviewWidth, c.preview);
    EXPECT_EQ(l.previewWidth, c.preview);
    EXPECT_EQ(l.previewHeight, c.previewHeight);
  }
}

TEST_F(MainWindowTest, DraggingTheFrameResizesTheWindowAndThePreview) {
  RunMainWindow([](ui::Dialog d) {
    Settle();
    const ui::Rect start = ui::outerRect(d);
    ASSERT_EQ(ui::rect(d, PreviewGraphic), (ui::Rect{698, 2, 310, 438})); // untouched until the user resizes

    ui::setOuterRect(d, {start.x, start.y, 1500, 800});
    Settle();
    EXPECT_EQ(OuterSize(d), (ui::Size{1218, 800}));
    EXPECT_EQ(ui::rect(d, PreviewGraphic), (ui::Rect{698, 2, 511, 723}));
    EXPECT_EQ(MainWindow().layout.mainDialogWidth, 1218);

    ui::setOuterRect(d, {start.x, start.y, 1000, 700});
    Settle();
    EXPECT_EQ(OuterSize(d), (ui::Size{1013, 511}));
    EXPECT_EQ(ui::rect(d, PreviewGraphic), (ui::Rect{698, 2, 306, 433}));
  });
  // The geometry the window ended with is what the next start reads.
  EXPECT_EQ(ReadUserSetting("Active", "L_Used_W"), "1013"); // the INI reader drops the blank
  EXPECT_EQ(ReadUserSetting("Active", "L_Used_H"), "511");
  EXPECT_EQ(ReadUserSetting("Active", "T_Used_W"), "306");
}

TEST_F(MainWindowTest, TheResizedPageBackgroundFitsTheNewPreview) {
  RunMainWindow([](ui::Dialog d) {
    Settle();
    const ui::Rect start = ui::outerRect(d);
    ui::setOuterRect(d, {start.x, start.y, 1500, 800});
    Settle();
    // A4 in a 511-pixel preview: 1.414 x 505 high, the width from the aspect.
    EXPECT_EQ(PreviewBackgroundBits().Height(), 714);
    EXPECT_EQ(PreviewBackgroundBits().Width(), 505);
  });
}
