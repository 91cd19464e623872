/*
 * Drives the colour adjust dialog through scripted clicks, list picks and mouse drags, and checks
 * its layout, its curve picture, the curves and lookup tables it edits, and how often it asks for
 * a preview redraw. The fixture parses one fixed curve set into live_ and copies it to before_, so
 * every test can tell what the dialog changed. Run queues the test's action as the next modal
 * handler, opens the dialog on live_ with a callback that counts redraws, and returns once the
 * dialog has closed. Mouse positions go through PicX and PicY, because the picture's y runs down
 * while a curve's y runs up.
 */
#include "windows/image/curves/colour_adjust_dialog.h"

#include "image/curves/curve_picture.h"
#include "shell/language/language_texts.h"
#include "ui/control_values.h"
#include "ui/ui_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace image {
namespace {

using ui::MouseButton;
using ui::MouseKind;

// Picture position of a curve point.
int PicX(CurvePoint p) { return p.x; }
// Flips y: curve value 0 is picture row 255, so the point {120, 175} sits at picture (120, 80).
int PicY(CurvePoint p) { return 255 - p.y; }

// Alpha is left out, so a handle colour matches whatever alpha the picture stores.
bool SameRgb(raster::Bgra a, raster::Bgra b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Expected picture for one curve and channel, drawn on a fresh picture, so tests can compare whole
// bitmaps rather than single pixels.
raster::BitmapBits Drawn(const ToneCurve& curve, CurveChannel channel) {
  raster::BitmapBits picture = NewCurvePicture();
  DrawCurvePicture(picture, curve, channel);
  return picture;
}

class ColourAdjustDialogTest : public uitest::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    shell::LoadDefaultTexts();
    ParseCurvesHex(live_, kWhiteFirstCurvesText);
    // before_ is set only here, right after parsing, and is the reference for every "changed" and
    // "restored" check.
    before_ = live_;
  }

  // Opens the dialog on live_, runs `action` once it is up and returns when
  // it has closed. An action that leaves it open fails the test and closes
  // it, so no run can hang.
  void Run(const std::function<void(ui::Dialog)>& action) {
    // The action is queued before the dialog is shown, so it runs once the modal dialog is up. A
    // dialog still open afterwards is closed here, so ShowColourAdjustDialog can return.
    ui::script::onNextModal([action](ui::Dialog dlg) {
      action(dlg);
      if (ui::isAlive(dlg)) {
        ADD_FAILURE() << "the dialog is still open";
        ui::closeDialog(dlg);
      }
    });
    // The callback only counts calls. The tests expect one at opening, one per finished drag and
    // one at closing.
    ShowColourAdjustDialog({}, [this] { ++previewRedraws_; }, live_);
    // A queued action left over means the dialog never opened.
    EXPECT_EQ(ui::script::pendingModalActions(), 0);
  }

  // Presses on the handle's picture position, moves through every point of path, then releases at
  // its last point. path must not be empty.
  static void Drag(ui::Dialog dlg, CurvePoint from, std::initializer_list<std::pair<int, int>> path) {
    ASSERT_TRUE(ui::user::mouse(dlg, CurveGraphic, MouseKind::Down, PicX(from), PicY(from)));
    for (auto [x, y] : path) ui::user::mouse(dlg, CurveGraphic, MouseKind::Move, x, y);
    const auto [x, y] = *(path.end() - 1);
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Up, x, y);
  }

  ToneCurveState live_;
  ToneCurveState before_;
  // Reset by tests that call Run more than once.
  int previewRedraws_ = 0;
};

TEST_F(ColourAdjustDialogTest, ControlsSitAtTheirRectanglesWithTheirTexts) {
  Run([this](ui::Dialog dlg) {
    EXPECT_EQ(ui::caption(dlg), "Colour Adjust");
    EXPECT_EQ(ui::clientSize(dlg), (ui::Size{448, 275}));
    EXPECT_EQ(ui::rect(dlg, ColourChannelList), (ui::Rect{10, 10, 150, ui::ComboHeight}));
    EXPECT_EQ(ui::rect(dlg, ColourAdjustOk), (ui::Rect{10, 180, 150, 30}));
    EXPECT_EQ(ui::rect(dlg, ColourAdjustCancel), (ui::Rect{10, 230, 150, 30}));
    EXPECT_EQ(ui::rect(dlg, CurveGraphic), (ui::Rect{190, 10, 258, 258}));
    EXPECT_EQ(ui::text(dlg, ColourAdjustOk), "OK");
    EXPECT_EQ(ui::text(dlg, ColourAdjustCancel), "Cancel");
    ASSERT_EQ(ui::itemCount(dlg, ColourChannelList), 4);
    const char* names[] = {"All", "Cyan", "Magenta", "Yellow"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui::itemText(dlg, ColourChannelList, i), names[i]);
    EXPECT_EQ(ui::selection(dlg, ColourChannelList), 0);

    // Opens on All, showing the cyan curve, drawn without a border.
    EXPECT_EQ(ui::picture(dlg, CurveGraphic), Drawn(live_.curves[kCyan], CurveChannel::All));
    const CurvePoint p1 = live_.curves[kCyan].p[1];
    const raster::BitmapBits shown = ui::script::grabClient(dlg);
    // The graphic sits at (190, 10) in the client area, so the handle is found by offsetting its
    // picture position. Reading the whole client shows the handle is drawn on screen too.
    EXPECT_TRUE(SameRgb(shown.Pixel(190 + PicX(p1), 10 + PicY(p1)), kHandleP1));
    EXPECT_EQ(previewRedraws_, 1);
    ui::user::click(dlg, ColourAdjustOk);
  });
  // One redraw at opening and one more at OK.
  EXPECT_EQ(previewRedraws_, 2);
}

TEST_F(ColourAdjustDialogTest, OpeningAndOkWithoutADragLeaveCurvesAndTablesAlone) {
  Run([this](ui::Dialog dlg) {
    EXPECT_EQ(live_.tables, before_.tables);
    ui::user::selectItem(dlg, ColourChannelList, 3);
    ui::user::selectItem(dlg, ColourChannelList, 0);
    // (5, 5) is away from every handle, so the press picks nothing, and the move and release after
    // it change nothing.
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Down, 5, 5); // background: nothing picked
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Move, 100, 100);
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Up, 100, 100);
    ui::user::click(dlg, ColourAdjustOk);
  });
  EXPECT_EQ(live_.tables, before_.tables);
  EXPECT_EQ(FormatCurvesHex(live_.curves), kWhiteFirstCurvesText);
}

TEST_F(ColourAdjustDialogTest, EachChannelShowsItsOwnCurve) {
  struct Case {
    int index;
    Ink ink;
    CurveChannel channel;
  };
  // Index 0, All, shows the cyan curve. It comes last, so the list ends where it opened.
  const Case cases[] = {{2, kMagenta, CurveChannel::Magenta},
                        {3, kYellow, CurveChannel::Yellow},
                        {1, kCyan, CurveChannel::Cyan},
                        {0, kCyan, CurveChannel::All}};
  Run([&](ui::Dialog dlg) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.index);
      ASSERT_TRUE(ui::user::selectItem(dlg, ColourChannelList, c.index));
      EXPECT_EQ(ui::picture(dlg, CurveGraphic), Drawn(live_.curves[c.ink], c.channel));
    }
    EXPECT_EQ(live_.tables, before_.tables);
    ui::user::click(dlg, ColourAdjustOk);
  });
}

TEST_F(ColourAdjustDialogTest, DraggingAHandleChangesItsCurveTableAndPicture) {
  Run([this](ui::Dialog dlg) {
    ui::user::selectItem(dlg, ColourChannelList, 2); // Magenta
    const raster::BitmapBits opened = ui::picture(dlg, CurveGraphic);
    ASSERT_TRUE(ui::user::mouse(dlg, CurveGraphic, MouseKind::Down, PicX(before_.curves[kMagenta].p[1]),
                                PicY(before_.curves[kMagenta].p[1])));
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Move, 120, 80);
    // The tables follow every move, before the button is let go.
    EXPECT_EQ(live_.curves[kMagenta].p[1], (CurvePoint{120, 175}));
    EXPECT_NE(live_.tables[kMagenta], before_.tables[kMagenta]);
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Move, 140, 60);
    // Moves update the curves and tables but not the page, so the count stays at its opening value
    // until the button is released.
    EXPECT_EQ(previewRedraws_, 1);
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Up, 140, 60);
    EXPECT_EQ(previewRedraws_, 2); // the page follows the new tables once the drag ends

    EXPECT_NE(ui::picture(dlg, CurveGraphic), opened);
    EXPECT_EQ(ui::picture(dlg, CurveGraphic), Drawn(live_.curves[kMagenta], CurveChannel::Magenta));
    // The moved handle is drawn where the button was let go.
    EXPECT_TRUE(SameRgb(ui::picture(dlg, CurveGraphic).Pixel(140, 60), kHandleP1));
    // Moves with the button up after the drag change nothing.
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Move, 10, 10, MouseButton::None);
    ui::user::click(dlg, ColourAdjustOk);
  });
  // The last move, to (140, 60), is what stays: 255 minus 60 is 195.
  EXPECT_EQ(live_.curves[kMagenta].p[1], (CurvePoint{140, 195}));
  EXPECT_EQ(FormatCurvesHex(live_.curves).substr(16, 16), "FFFDABCD8CC30000");
  EXPECT_NE(live_.tables[kMagenta], before_.tables[kMagenta]);
  // Only the magenta curve and table changed; cyan and yellow are as parsed.
  EXPECT_EQ(live_.curves[kCyan], before_.curves[kCyan]);
  EXPECT_EQ(live_.curves[kYellow], before_.curves[kYellow]);
  EXPECT_EQ(live_.tables[kCyan], before_.tables[kCyan]);
  EXPECT_EQ(live_.tables[kYellow], before_.tables[kYellow]);
  // One redraw at opening, one at the end of the drag and one at OK.
  EXPECT_EQ(previewRedraws_, 3);
}

TEST_F(ColourAdjustDialogTest, ADragFollowsTheMouseOutsideTheGraphic) {
  Run([this](ui::Dialog dlg) {
    ui::user::selectItem(dlg, ColourChannelList, 3); // Yellow
    const CurvePoint p1 = before_.curves[kYellow].p[1];
    ASSERT_TRUE(ui::user::mouse(dlg, CurveGraphic, MouseKind::Down, PicX(p1), PicY(p1)));
    // Positions outside the graphic are held to the 0 to 255 range. (400, -20) gives x 255, and y
    // 255 + 20 = 275 is held to 255.
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Move, 400, -20);
    EXPECT_EQ(live_.curves[kYellow].p[1], (CurvePoint{255, 255}));
    // (-7, 900) gives x held to 0, and y 255 - 900 is held to 0.
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Move, -7, 900);
    EXPECT_EQ(live_.curves[kYellow].p[1], (CurvePoint{0, 0}));
    ui::user::mouse(dlg, CurveGraphic, MouseKind::Up, -7, 900);

    // The end handle only goes up and down.
    const CurvePoint p3 = before_.curves[kYellow].p[3];
    // Dragging the last handle to (100, 30) keeps x at 255 and sets y to 255 - 30 = 225.
    Drag(dlg, p3, {{100, 30}});
    EXPECT_EQ(live_.curves[kYellow].p[3], (CurvePoint{255, 225}));
    ui::user::click(dlg, ColourAdjustOk);
  });
  EXPECT_EQ(live_.curves[kCyan], before_.curves[kCyan]);
  EXPECT_EQ(live_.curves[kMagenta], before_.curves[kMagenta]);
}

TEST_F(ColourAdjustDialogTest, ADragWithAllMakesEveryCurveCyan) {
  Run([this](ui::Dialog dlg) {
    // With All selected, picture (200, 40) moves cyan's p[2] to {200, 215}, and the checks below
    // expect magenta and yellow to be made equal to cyan.
    Drag(dlg, before_.curves[kCyan].p[2], {{200, 40}});
    ui::user::click(dlg, ColourAdjustOk);
  });
  EXPECT_EQ(live_.curves[kCyan].p[2], (CurvePoint{200, 215}));
  EXPECT_EQ(live_.curves[kMagenta], live_.curves[kCyan]);
  EXPECT_EQ(live_.curves[kYellow], live_.curves[kCyan]);
  for (int i = 1; i < 256; ++i) {
    EXPECT_EQ(live_.tables[kMagenta][i], live_.tables[kCyan][i]);
    EXPECT_EQ(live_.tables[kYellow][i], live_.tables[kCyan][i]);
  }
}

TEST_F(ColourAdjustDialogTest, CancelAndTheCloseBoxRestoreCurvesAndTables) {
  const std::pair<const char*, std::function<bool(ui::Dialog)>> ways[] = {
      {"Cancel", [](ui::Dialog dlg) { return ui::user::click(dlg, ColourAdjustCancel); }},
      {"close box", [](ui::Dialog dlg) { return ui::user::closeBox(dlg); }},
  };
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    // live_ is back at before_ after each close, so the second way starts from the same curves,
    // and only the counter needs resetting.
    previewRedraws_ = 0;
    Run([&](ui::Dialog dlg) {
      // A drag with All selected, so all three curves change.
      Drag(dlg, before_.curves[kCyan].p[1], {{30, 30}, {40, 20}});
      ui::user::selectItem(dlg, ColourChannelList, 2);
      Drag(dlg, live_.curves[kMagenta].p[2], {{10, 200}}); // now the cyan curve
      ASSERT_NE(live_.curves, before_.curves);
      ASSERT_NE(live_.tables, before_.tables);
      // Both ways must put back the curves and tables held before the dialog opened, not just stop
      // editing them.
      EXPECT_TRUE(close(dlg));
    });
    EXPECT_EQ(live_.curves, before_.curves);
    EXPECT_EQ(live_.tables, before_.tables);
    EXPECT_EQ(FormatCurvesHex(live_.curves), kWhiteFirstCurvesText);
    EXPECT_EQ(previewRedraws_, 4); // open, two drags, close
  }
}

} // namespace
} // namespace image
