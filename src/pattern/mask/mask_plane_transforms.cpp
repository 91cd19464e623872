// The four plane transforms that bring a drawn mask into the orientation of
// the image grids.
#include <cmath>

#include "pattern/mask/pattern_mask.h"
#include "platform/program_folders.h"

namespace pattern {

namespace {

// After every source row or column: the bar, then the rest of the time slice.
void Step(const std::function<void(int)>& progress, int done, int total) {
  // The percentage is rounded to nearest, so with the default rounding mode row 3 of 8 gives 37.5
  // and reports 38; a null callback skips the bar but still yields.
  if (progress) progress(static_cast<int>(std::nearbyint(100.0 * done / total)));
  platform::YieldTimeSlice();
}

bool Fits(const MaskPlane& plane, int wd, int ht) {
  // The product is formed in size_t so large sides cannot overflow int. A plane longer than wd *
  // ht is accepted, and its extra bytes are not carried into the result.
  return wd > 0 && ht > 0 && plane.size() >= static_cast<std::size_t>(wd) * static_cast<std::size_t>(ht);
}

} // namespace

MaskPlane MirrorMaskPlane(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress) {
  // Non-positive sides or a short plane come back unchanged rather than being read out of bounds.
  if (!Fits(plane, wd, ht)) return plane;
  MaskPlane out(static_cast<std::size_t>(wd) * ht);
  for (int r = 0; r < ht; ++r) {
    const std::uint8_t* src = plane.data() + static_cast<std::size_t>(r) * wd;
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(r) * wd;
    // Output column c takes source column wd - 1 - c; with wd = 4, column 0 gets column 3.
    for (int c = 0; c < wd; ++c) dst[c] = src[wd - 1 - c];
    Step(progress, r + 1, ht);
  }
  return out;
}

MaskPlane TurnMaskPlane180(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress) {
  if (!Fits(plane, wd, ht)) return plane;
  MaskPlane out(static_cast<std::size_t>(wd) * ht);
  for (int r = 0; r < ht; ++r) {
    // Row r is read from source row ht - 1 - r and reversed, which turns the plane half a turn.
    const std::uint8_t* src = plane.data() + static_cast<std::size_t>(ht - 1 - r) * wd;
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(r) * wd;
    for (int c = 0; c < wd; ++c) dst[c] = src[wd - 1 - c];
    Step(progress, r + 1, ht);
  }
  return out;
}

MaskPlane TransposeMaskPlane(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress) {
  if (!Fits(plane, wd, ht)) return plane;
  MaskPlane out(static_cast<std::size_t>(wd) * ht);
  for (int i = 0; i < wd; ++i) {
    // The result is ht wide and wd tall, so output row i is source column i and the caller must
    // swap the sides.
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(i) * ht;
    for (int j = 0; j < ht; ++j) dst[j] = plane[static_cast<std::size_t>(j) * wd + i];
    Step(progress, i + 1, wd);
  }
  return out;
}

MaskPlane AntiTransposeMaskPlane(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress) {
  if (!Fits(plane, wd, ht)) return plane;
  MaskPlane out(static_cast<std::size_t>(wd) * ht);
  for (int i = 0; i < wd; ++i) {
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(i) * ht;
    const std::size_t column = static_cast<std::size_t>(wd - 1 - i);
    // Output row i is source column wd - 1 - i read bottom up; with wd = 3 and ht = 2, out[0] gets
    // plane row 1, column 2.
    for (int j = 0; j < ht; ++j) dst[j] = plane[static_cast<std::size_t>(ht - 1 - j) * wd + column];
    Step(progress, i + 1, wd);
  }
  return out;
}

} // namespace pattern
