// The Colour Adjust dialog without its window: the curve picture, handle
// picking and dragging, OK and Cancel, on the program's live curves.
//
// Opening takes a copy of the curves and tables and leaves the tables that
// printing reads as they are; only a handle drag changes them (the dragged
// curve's row is rebuilt, with "All" every row from the cyan curve).
// Cancel puts back the curves and tables of the moment of opening.
#pragma once

#include "image/curves/curve_picture.h"
#include "image/curves/tone_curves.h"
#include "raster/bitmap_bits.h"

namespace image {

class ColourAdjustModel {
public:
  // Opens on the "All" channel, showing the cyan curve.
  explicit ColourAdjustModel(ToneCurveState& live);

  const raster::BitmapBits& Picture() const { return picture_; }
  CurveChannel Channel() const { return channel_; }
  int DraggedHandle() const { return draggedHandle_; }
  // True once a drag has changed a curve.
  bool Edited() const { return edited_; }

  // A new channel redraws the picture; the tables stay.
  void SelectChannel(CurveChannel channel);

  // Left button down at (x, y) on the picture: picks P1, P2 or P3 by the
  // colour under the cursor. Returns the handle (0 = none).
  int BeginCurveDrag(int x, int y);
  // Mouse move with the button held: P1 and P2 follow the cursor, P3 only
  // its height. Nothing happens without a picked handle.
  void DragCurveHandle(int x, int y);
  // Button up. The window redraws the page preview afterwards.
  void EndCurveDrag();

  // Moves handle 1, 2 or 3 to picture position (x, y), clamped into the
  // curve square, and rebuilds the affected table rows.
  void MoveCurveHandle(int handle, int x, int y);

  // OK: the edits stay; every table row has its gaps filled.
  void Accept();
  // Cancel or the close box: back to the curves and tables of the opening.
  void Cancel();

private:
  void Redraw();
  const ToneCurve& ShownCurve() const;

  ToneCurveState& live_;
  ToneCurveState backup_;
  raster::BitmapBits picture_;
  CurveChannel channel_ = CurveChannel::All;
  int draggedHandle_ = 0;
  bool edited_ = false;
};

} // namespace image
