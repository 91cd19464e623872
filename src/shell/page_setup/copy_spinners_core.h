// The spinners' arithmetic on plain values, so that steps, limits and the
// zoom acceleration are tested without a window.
#pragma once

#include <chrono>

namespace shell {

// Copies to print: up to 99, down to 1; other codes keep the count.
long long StepCopies(long long n, int code);

// Copies across (or down) of a copy `sizePt` wide within `printablePt`: the
// count after the step, one less when n copies 1 mm apart would exceed the
// printable length, never below 1.
long long StepCopiesAcross(long long typed, int code, double sizePt, float printablePt);

// The zoom spinner's clock: local time of day in seconds, rounded to the
// nearest whole second.
double SecondsSinceMidnight(std::chrono::system_clock::time_point now);

// Click acceleration of the zoom spinner. `now` is the time of day in
// seconds, rounded to whole seconds.
class ZoomAcceleration {
public:
  // The step in points for a notification at `now`.
  int Step(double now);
  int clicks() const { return clicks_; }

private:
  int clicks_ = 0;
  float lastClick_ = 0;
};

struct ZoomInputs {
  int code = 0;                  // 0 larger, 1 smaller
  int step = 1;
  float printWidthPt = 0, printHeightPt = 0;
  float printableWidthPt = 0, printableHeightPt = 0;
  bool autoTile = false;
  long long across = 1, down = 1; // the copy fields, rounded
};
struct ZoomResult {
  bool changed = false; // false: stop without change
  int widthPt = 0, heightPt = 0;
};
// The new printed size of one zoom step (the aspect kept, at least 14
// points, never as wide as the printable width allows more than, never as
// tall as the printable height).
ZoomResult ZoomStep(const ZoomInputs& in);

} // namespace shell
