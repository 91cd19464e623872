/*
 * Tests the tone-curve editor model and the drawing of the curve picture. Each model test parses a
 * curves text into a live ToneCurveState and wraps it in a ColourAdjustModel. The test then drives
 * handle drags as Begin, Drag and End calls at picture coordinates, followed by Accept or Cancel.
 * It checks which curves, lookup tables and hex text change. The picture tests count pixel colours
 * in a freshly drawn curve picture and probe CurveHandleAt.
 */
#include "image/curves/curve_editor.h"

#include <gtest/gtest.h>

namespace image {
namespace {

ToneCurveState Loaded(std::string_view text) {
  ToneCurveState state;
  ParseCurvesHex(state, text);
  return state;
}

// Picture position of a curve point.
int PicX(CurvePoint p) { return p.x; }
// Picture rows grow downward while curve y grows upward, so a curve point with y 86 sits on
// picture row 169.
int PicY(CurvePoint p) { return 255 - p.y; }

TEST(ColourAdjust, OpeningAndOkLeaveThreeDifferentTablesAlone) {
  ToneCurveState live = Loaded(kWhiteFirstCurvesText);
  const ToneCurveState before = live;
  ColourAdjustModel model(live);
  model.SelectChannel(CurveChannel::Magenta);
  model.SelectChannel(CurveChannel::All);
  model.Accept();
  EXPECT_EQ(live.tables, before.tables);
  EXPECT_EQ(FormatCurvesHex(live.curves), kWhiteFirstCurvesText);
  EXPECT_FALSE(model.Edited());
}

TEST(ColourAdjust, DraggingAHandleChangesItsCurveRowAndText) {
  ToneCurveState live = Loaded(kWhiteFirstCurvesText);
  const ToneCurveState before = live;
  ColourAdjustModel model(live);
  model.SelectChannel(CurveChannel::Magenta);
  const CurvePoint p1 = live.curves[kMagenta].p[1];
  ASSERT_EQ(model.BeginCurveDrag(PicX(p1), PicY(p1)), 1);
  model.DragCurveHandle(120, 80);
  model.DragCurveHandle(140, 60);
  model.EndCurveDrag();
  EXPECT_EQ(model.DraggedHandle(), 0);
  // The drag ends at picture (140, 60), which becomes curve point (140, 255 - 60) = (140, 195).
  EXPECT_EQ(live.curves[kMagenta].p[1], (CurvePoint{140, 195}));
  EXPECT_EQ(live.curves[kCyan], before.curves[kCyan]);
  EXPECT_EQ(live.tables[kCyan], before.tables[kCyan]);
  EXPECT_EQ(live.tables[kYellow], before.tables[kYellow]);
  EXPECT_NE(live.tables[kMagenta], before.tables[kMagenta]);
  // Only the 16 characters from offset 16 are compared, and this test ties them to the edited
  // Magenta curve.
  EXPECT_EQ(FormatCurvesHex(live.curves).substr(16, 16), "FFFDABCD8CC30000");
  // The picture now shows the handle where it was dragged.
  EXPECT_EQ(model.BeginCurveDrag(140, 60), 1);
  model.EndCurveDrag();
  model.Accept();
  EXPECT_TRUE(model.Edited());
  EXPECT_EQ(FormatCurvesHex(live.curves).substr(16, 16), "FFFDABCD8CC30000");
}

TEST(ColourAdjust, CancelAfterDragsRestoresCurvesAndTables) {
  ToneCurveState live = Loaded(kWhiteFirstCurvesText);
  const ToneCurveState before = live;
  ColourAdjustModel model(live);
  const CurvePoint p2 = live.curves[kCyan].p[2];
  // With no channel selected the model starts on All; the drag is taken on the Cyan curve's
  // handle.
  ASSERT_EQ(model.BeginCurveDrag(PicX(p2), PicY(p2)), 2);
  model.DragCurveHandle(10, 10);
  model.EndCurveDrag();
  EXPECT_NE(live.curves, before.curves);
  model.Cancel();
  EXPECT_EQ(live.curves, before.curves);
  EXPECT_EQ(live.tables, before.tables);
}

TEST(ColourAdjust, DragWithAllMakesEveryCurveCyan) {
  ToneCurveState live = Loaded(kWhiteFirstCurvesText);
  ColourAdjustModel model(live);
  const CurvePoint p2 = live.curves[kCyan].p[2];
  ASSERT_EQ(model.BeginCurveDrag(PicX(p2), PicY(p2)), 2);
  model.DragCurveHandle(200, 40);
  model.EndCurveDrag();
  EXPECT_EQ(live.curves[kMagenta], live.curves[kCyan]);
  EXPECT_EQ(live.curves[kYellow], live.curves[kCyan]);
  // Only entries 1 to 255 are compared between the tables.
  for (int i = 1; i < 256; ++i) {
    EXPECT_EQ(live.tables[kMagenta][i], live.tables[kCyan][i]);
    EXPECT_EQ(live.tables[kYellow][i], live.tables[kCyan][i]);
  }
}

TEST(ColourAdjust, EndHandleMovesOnlyUpAndDownAndTheStartNeverMoves) {
  ToneCurveState live = Loaded(kWhiteLastCurvesText);
  ColourAdjustModel model(live);
  model.SelectChannel(CurveChannel::Yellow);
  const CurvePoint p0 = live.curves[kYellow].p[0];
  // A hit two pixels off the start handle still returns 0, and the later drag leaves p0 where it
  // was.
  EXPECT_EQ(model.BeginCurveDrag(PicX(p0) + 2, PicY(p0) - 2), 0);
  model.DragCurveHandle(50, 50);
  model.EndCurveDrag();
  EXPECT_EQ(live.curves[kYellow].p[0], p0);

  const CurvePoint p3 = live.curves[kYellow].p[3];
  ASSERT_EQ(model.BeginCurveDrag(PicX(p3) - 1, PicY(p3) + 3), 3);
  model.DragCurveHandle(100, 30);
  model.EndCurveDrag();
  // The end handle keeps x at 255, and y becomes 255 - 30 = 225.
  EXPECT_EQ(live.curves[kYellow].p[3], (CurvePoint{255, 225}));

  // Positions outside the graphic are clamped into the square.
  const CurvePoint p1 = live.curves[kYellow].p[1];
  ASSERT_EQ(model.BeginCurveDrag(PicX(p1), PicY(p1)), 1);
  model.DragCurveHandle(400, -20);
  // x 400 clamps to 255 and row -20 clamps to curve y 255.
  EXPECT_EQ(live.curves[kYellow].p[1], (CurvePoint{255, 255}));
  model.DragCurveHandle(-7, 900);
  EXPECT_EQ(live.curves[kYellow].p[1], (CurvePoint{0, 0}));
  // After the drags above no handle lies at (0, 0), so the result 0 means background.
  EXPECT_EQ(model.BeginCurveDrag(-5, -5), 0); // read at (0, 0): background
}

TEST(CurvePicture, HandleColoursAppearOnlyOnHandles) {
  ToneCurve curve = ParseCurvesHex(kWhiteLastCurvesText)[kCyan];
  raster::BitmapBits picture = NewCurvePicture();
  DrawCurvePicture(picture, curve, CurveChannel::Cyan);
  int p1 = 0, p2 = 0, curvePixels = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const raster::Bgra c = picture.Pixel(x, y);
      p1 += c == kHandleP1;
      p2 += c == kHandleP2;
      curvePixels += c == CurveColour(CurveChannel::Cyan);
    }
  }
  EXPECT_EQ(p1, 45); // 7 x 7 without its four corners
  EXPECT_EQ(p2, 45);
  EXPECT_GT(curvePixels, 200);
  // Three columns right and two rows up from the handle centre is still inside the 7 x 7 mark.
  EXPECT_EQ(CurveHandleAt(picture, 87 + 3, 255 - 86 - 2), 1);
  EXPECT_EQ(CurveHandleAt(picture, 87 + 3, 255 - 86 - 3), 0); // a cut corner
}

TEST(CurvePicture, ReferenceLineEndsInTheCurveColour) {
  ToneCurve curve;
  curve.p = {CurvePoint{0, 0}, CurvePoint{20, 200}, CurvePoint{60, 250}, CurvePoint{255, 100}};
  raster::BitmapBits picture = NewCurvePicture();
  DrawCurvePicture(picture, curve, CurveChannel::Magenta);
  // The picture's top-right corner, curve point (255, 255), is drawn in the curve colour even
  // though the reference diagonal ends there.
  EXPECT_EQ(picture.Pixel(255, 0), CurveColour(CurveChannel::Magenta));
  EXPECT_EQ(picture.Pixel(254, 1), kCurveReference);
  EXPECT_EQ(picture.Pixel(128, 127), kCurveReference);
  EXPECT_EQ(picture.Pixel(10, 10), kCurveBackground);
  // Handle p3 at curve (255, 100) is drawn at picture row 255 - 100 = 155.
  EXPECT_EQ(picture.Pixel(255, 155), kHandleP3);
}

} // namespace
} // namespace image
