/*
 * Steps the copy and zoom spinners on plain numbers. ZoomAcceleration keeps the click count and
 * the last click time between calls, so one instance must see each notification in time order,
 * timed by SecondsSinceMidnight.
 */
#include "shell/page_setup/copy_spinners_core.h"

#include "platform/number_forms.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace shell {
namespace {

long long RoundLL(double v) { return static_cast<long long>(platform::RoundHalfEven(v)); }

} // namespace

long long StepCopies(long long n, int code) {
  if (code == 0) return std::min(99LL, n + 1);
  if (code == 1) return std::max(1LL, n - 1);
  return n;
}

long long StepCopiesAcross(long long typed, int code, double sizePt, float printablePt) {
  long long n = StepCopies(typed, code);
  // 2.835 points is about 1 mm, the gap between copies, with no gap after the last; e.g. sizePt
  // 100 and n 3 give round(305.67) = 306, so a printable 300 drops n to 2.
  const double total = platform::RoundHalfEven((2.835 + sizePt) * static_cast<double>(n) - 2.835);
  if (total > printablePt) n = std::max(1LL, n - 1);
  return n;
}

double SecondsSinceMidnight(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const auto whole = floor<seconds>(now);
  const std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(whole));
  std::tm local{};
  localtime_r(&t, &local);
  const double fraction = duration<double>(now - whole).count();
  return platform::RoundHalfEven(local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction);
}

int ZoomAcceleration::Step(double now) {
  const float t = static_cast<float>(now);
  int step = 1;
  // Clicks more than 0.35 s apart restart at step 1; with whole-second times, only clicks in the
  // same second accelerate, e.g. the third gives 4 and the twelfth 16.
  if (t - lastClick_ > 0.35f) {
    clicks_ = 1;
  } else {
    ++clicks_;
    const int c = clicks_;
    step = c <= 1 ? 2 : c == 2 ? 3 : c <= 7 ? 4 : c <= 11 ? 8 : c <= 14 ? 16 : c <= 16 ? 32 : 64;
  }
  lastClick_ = t;
  return step;
}

ZoomResult ZoomStep(const ZoomInputs& in) {
  ZoomResult r;
  const long long w0 = RoundLL(in.printWidthPt), h0 = RoundLL(in.printHeightPt);
  if (w0 <= 0 || h0 <= 0) return r; // no image size to scale from
  long long w = 0, h = 0;
  if (in.code == 0) {
    w = RoundLL(std::min<double>(static_cast<double>(w0 + in.step), in.printableWidthPt));
    if (w <= 0) return r;
    // Height follows width to keep the aspect, e.g. 200 x 100 with step 10 becomes 210 x 105.
    h = RoundLL(static_cast<double>(w) * h0 / w0);
    if (h >= in.printableHeightPt) return r;
  } else if (in.code == 1) {
    w = RoundLL(std::max<double>(static_cast<double>(w0 - in.step), 14));
    h = RoundLL(static_cast<double>(w) * h0 / w0);
    if (h <= 14) return r;
  } else {
    return r;
  }
  if (!in.autoTile && in.across * in.down > 1) {
    const double mm = 72 / 25.4; // one millimetre per copy
    if (in.printableWidthPt - (in.across * w + in.across * mm) < 0 ||
        in.printableHeightPt - (in.down * h + in.down * mm) < 0) {
      // When the grid of copies, each with 1 mm added, would overflow the printable area, the old
      // size is kept.
      w = w0, h = h0;
    }
  }
  r.changed = true;
  r.widthPt = static_cast<int>(w);
  r.heightPt = static_cast<int>(h);
  return r;
}

} // namespace shell
