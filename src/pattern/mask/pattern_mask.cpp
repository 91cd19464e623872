#include "pattern/mask/pattern_mask.h"

#include <algorithm>
#include <cmath>

#include "image/grids/image_state.h"
#include "pattern/mask/pattern_geometry.h"
#include "platform/number_forms.h"
#include "shell/window/main_window.h"
#include "shell/window/main_window_ids.h"
#include "shell/page_setup/page_geometry.h"
#include "ui/control_values.h"
#include "ui/controls.h"

namespace pattern {

using namespace detail;

namespace {

// The grid is drawn tile by tile, so the memory used does not grow with the
// image and no side ever exceeds what a picture may have.
constexpr int kTileWidth = 2048;
constexpr int kTileHeight = 512;

std::int64_t Rounded(double v) { return static_cast<std::int64_t>(platform::RoundHalfEven(v)); }

// The whole-number loops: rows y = 1, 1 + stepY, ... while y <= boundY;
// cells x = start, start + stepX, ... while x <= boundX.
struct WholeNumberGrid {
  std::int64_t stepX = 1, stepY = 1, boundX = 0, boundY = 0;
  bool drawsCells = false;
  bool solid = false; // cells overlap too deeply to draw: every pixel under them
};

WholeNumberGrid WholeNumbers(const PatternGeometry& g, std::int64_t bw, std::int64_t bh, PitchRounding rounding) {
  WholeNumberGrid w;
  // A negative pitch runs no loop; one that comes to 0 steps one pixel.
  if (!(g.pitchX >= 0) || !(g.pitchY >= 0)) return w;
  if (rounding == PitchRounding::kRound) {
    w.stepX = Rounded(g.pitchX);
    w.stepY = Rounded(g.pitchY);
    w.boundX = Rounded(static_cast<float>(bw - g.pitchX));
    w.boundY = Rounded(static_cast<float>(bh - g.pitchY));
  } else {
    w.stepX = static_cast<std::int64_t>(std::trunc(g.pitchX));
    w.stepY = static_cast<std::int64_t>(std::trunc(g.pitchY));
    w.boundX = bw - w.stepX;
    w.boundY = bh - w.stepY;
  }
  w.stepX = std::max<std::int64_t>(w.stepX, 1);
  w.stepY = std::max<std::int64_t>(w.stepY, 1);
  w.solid = OverlapsTooDeeply(g, static_cast<double>(w.stepX), static_cast<double>(w.stepY));
  w.drawsCells = !w.solid;
  return w;
}

// Indices k >= 0 with first + k * step <= bound whose cell, reaching from
// lo to hi around its position, may touch [from, to).
struct IndexRange {
  std::int64_t first = 0, last = -1;
};
IndexRange CellsTouching(std::int64_t first, std::int64_t step, std::int64_t bound, double lo, double hi,
                         std::int64_t from, std::int64_t to) {
  IndexRange r;
  if (first > bound) return r;
  const double slack = 2; // rounding of the cell's corners
  const double a = std::ceil((from - hi - slack - first) / static_cast<double>(step));
  const double b = std::floor((to - 1 - lo + slack - first) / static_cast<double>(step));
  r.first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::max(a, -1.0)));
  r.last = std::min<std::int64_t>((bound - first) / step, static_cast<std::int64_t>(std::max(b, -1.0)));
  return r;
}

struct Tile {
  int left = 0, top = 0, width = 0, height = 0; // in the frame's (cropped) pixels
};

void DrawTile(raster::BitmapBits& bits, const PatternGeometry& g, const WholeNumberGrid& w, const Tile& t,
              std::int64_t cropLeft) {
  const std::int64_t left = cropLeft + t.left; // tile's first column in the full drawing
  const bool vertical = g.kind == PatternKind::kVerticalBands, horizontal = g.kind == PatternKind::kHorizontalBands;
  IndexRange rows = CellsTouching(1, w.stepY, w.boundY, g.reachTop, g.reachBottom, t.top, t.top + t.height);
  if (vertical) rows = w.boundY >= 1 ? IndexRange{0, 0} : IndexRange{}; // bands span the whole height
  for (std::int64_t k = rows.first; k <= rows.last; ++k) {
    const std::int64_t y = 1 + k * w.stepY;
    const std::int64_t start = static_cast<std::int64_t>(k % 2 == 0 ? g.firstStart : g.staggerStart);
    IndexRange cells = CellsTouching(start, w.stepX, w.boundX, g.reachLeft, g.reachRight, left, left + t.width);
    if (horizontal) cells = start <= w.boundX ? IndexRange{0, 0} : IndexRange{}; // bands span the whole width
    for (std::int64_t j = cells.first; j <= cells.last; ++j) {
      const std::int64_t x = start + j * w.stepX;
      const CellPlace cell{static_cast<double>(x), static_cast<double>(y), y <= 1, x <= start};
      DrawPatternCell(bits, g, cell, static_cast<int>(left), t.top, true);
    }
  }
}

} // namespace

std::vector<std::uint8_t> RenderPatternPlane(int frameWidth, int frameHeight, const PatternGridSpec& spec,
                                             PitchRounding rounding, const std::function<void(int)>& progress) {
  const auto report = [&](int percent) {
    if (progress) progress(percent);
  };
  if (frameWidth <= 0 || frameHeight <= 0) return {};
  std::vector<std::uint8_t> plane(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight), 0);
  const float frameW = static_cast<float>(frameWidth), frameH = static_cast<float>(frameHeight);
  // The drawing is two shape widths wider and one shape height taller than
  // the frame; the frame is cut from it starting at column c0 (from 1).
  const float sw = spec.s * spec.w, sh = spec.s * spec.h;
  const std::int64_t bw = Rounded(frameW + 2 * sw), bh = Rounded(frameH + sh);
  const std::int64_t c0 = Rounded(sw / 2);
  // A shape narrower than a pixel leaves nothing to cut: all zero.
  if (!std::isfinite(sw) || !std::isfinite(sh) || c0 < 1 || bh <= 0) return plane;
  // Horizontal bands run over the whole drawing, so that the cut still
  // leaves them across the whole frame.
  const PatternGeometry g = ComputePatternGeometry(spec, static_cast<float>(bw), frameH);
  const WholeNumberGrid w = WholeNumbers(g, bw, bh, rounding);
  // Such overlaps cover everything; rather than a silent blank page the
  // mask then allows toner everywhere (the image prints without pattern).
  if (w.solid) return plane;
  const int rows = static_cast<int>(std::min<std::int64_t>(frameHeight, bh)); // rows past the drawing stay 0
  const int columns = static_cast<int>(std::min<std::int64_t>(frameWidth, std::max<std::int64_t>(0, bw - (c0 - 1))));
  for (int top = 0; top < rows; top += kTileHeight) {
    for (int left = 0; left < columns; left += kTileWidth) {
      const Tile t{left, top, std::min(kTileWidth, columns - left), std::min(kTileHeight, rows - top)};
      raster::BitmapBits bits(t.width, t.height, BackgroundColour(g));
      if (w.drawsCells) DrawTile(bits, g, w, t, c0 - 1);
      for (int r = 0; r < t.height; ++r) {
        const std::uint8_t* px = bits.Row(r);
        std::uint8_t* out = plane.data() + static_cast<std::size_t>(top + r) * frameWidth + left;
        for (int c = 0; c < t.width; ++c) out[c] = px[4 * c]; // blue: 0 black, 255 white
      }
    }
    report(static_cast<int>(Rounded(100.0 * std::min(top + kTileHeight, rows) / static_cast<double>(bh))));
  }
  return plane;
}

image::PatternMask RenderPatternMask(int width, int height, const PatternGridSpec& spec, PitchRounding rounding,
                                     MaskOrientation o, const std::function<void(int)>& progress) {
  if (width <= 0 || height <= 0) return {};
  const int frameW = o.rotate ? height : width, frameH = o.rotate ? width : height;
  MaskPlane plane = RenderPatternPlane(frameW, frameH, spec, rounding, progress);
  if (progress) progress(0);
  if (o.mirror) plane = MirrorMaskPlane(plane, frameW, frameH, progress);
  if (o.flip && !o.rotate) plane = TurnMaskPlane180(plane, frameW, frameH, progress);
  else if (o.flip && o.rotate) plane = AntiTransposeMaskPlane(plane, frameW, frameH, progress);
  else if (o.rotate) plane = TransposeMaskPlane(plane, frameW, frameH, progress);
  return plane;
}

namespace {

PatternGridSpec SpecFromSettings(const PatternSettings& settings, float s, ShapeRecord& shape) {
  PatternGridSpec spec;
  spec.kind = ResolvePatternShape(settings.shape, shape);
  spec.s = s;
  spec.w = settings.sizeX;
  spec.h = settings.sizeY;
  spec.g = settings.gap;
  spec.screen45 = MaskScreenIs45(settings.screen);
  spec.invert = settings.mask != 0;
  spec.shape = &shape;
  return spec;
}

image::PatternMask BuildMaskForMainWindow(int width, int height, float s, PitchRounding rounding) {
  const ui::Dialog main = shell::MainDialog();
  const auto progress = [main](int percent) { ui::setProgress(main, shell::ProgressBar, percent); };
  progress(20);
  const MaskOrientation o{ui::isChecked(main, shell::MirrorCheck), ui::isChecked(main, shell::RotateCheck),
                          ui::isChecked(main, shell::FlipCheck)};
  ShapeRecord shape;
  const PatternGridSpec spec = SpecFromSettings(ReadPatternSettings(), s, shape);
  return RenderPatternMask(width, height, spec, rounding, o, progress);
}

} // namespace

image::PatternMask BuildPrintPatternMask() {
  const image::State& state = image::ImageState();
  const float printWidthPt = shell::Page().printWidthPt;
  // Image pixels per millimetre on paper.
  const float s = static_cast<float>(state.imageWidthPx) * 72.0f / printWidthPt / 25.4f;
  return BuildMaskForMainWindow(state.imageWidthPx, state.imageHeightPx, std::isfinite(s) ? s : 0,
                                PitchRounding::kRound);
}

image::PatternMask BuildPreviewPatternMask(int width, int height, float scale) {
  return BuildMaskForMainWindow(width, height, scale, PitchRounding::kTruncate);
}

} // namespace pattern
