#include "pattern/mask/pattern_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "pattern/mask/pattern_full_coverage.h"
#include "pattern/mask/pattern_geometry.h"
#include "platform/number_forms.h"

namespace pattern {

using namespace detail;

namespace {

// The grid is drawn tile by tile, so the memory used does not grow with the
// image and no side ever exceeds what a picture may have.
constexpr int kTileWidth = 2048;
constexpr int kTileHeight = 512;

// Below this many pixels for the pattern's finest detail the preview's own
// drawing no longer shows the printed share (each box gains a pixel, each
// pitch loses its fraction); the finer drawing is bounded per redraw.
constexpr double kFineDetailPixels = 32;
constexpr double kMaxSampledPixels = 1 << 24;

std::int64_t Rounded(double v) { return static_cast<std::int64_t>(platform::RoundHalfEven(v)); }

// The whole-number loops: rows y = 1, 1 + stepY, ... while y <= boundY;
// cells x = start, start + stepX, ... while x <= boundX.
struct WholeNumberGrid {
  std::int64_t stepX = 1, stepY = 1, boundX = 0, boundY = 0;
  bool drawsCells = false;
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
  w.drawsCells = true;
  return w;
}

// Indices k >= lowest (lowest <= 0) with first + k * step <= bound whose
// cell, reaching from lo to hi around its position, may touch [from, to).
struct IndexRange {
  std::int64_t first = 0, last = -1;
};
IndexRange CellsTouching(std::int64_t first, std::int64_t step, std::int64_t bound, double lo, double hi,
                         std::int64_t from, std::int64_t to, std::int64_t lowest = 0) {
  IndexRange r;
  if (first > bound) return r;
  const double slack = kReachSlack;
  const double below = static_cast<double>(lowest) - 1;
  const double a = std::ceil((from - hi - slack - first) / static_cast<double>(step));
  const double b = std::floor((to - 1 - lo + slack - first) / static_cast<double>(step));
  r.first = std::max<std::int64_t>(lowest, static_cast<std::int64_t>(std::max(a, below)));
  r.last = std::min<std::int64_t>((bound - first) / step, static_cast<std::int64_t>(std::max(b, below)));
  return r;
}

struct Tile {
  int left = 0, top = 0, width = 0, height = 0; // in the frame's (cropped) pixels
};

void DrawTile(raster::BitmapBits& bits, const PatternGeometry& g, const WholeNumberGrid& w, const Tile& t,
              std::int64_t cropLeft) {
  const std::int64_t left = cropLeft + t.left; // tile's first column in the full drawing
  const bool vertical = g.kind == PatternKind::kVerticalBands, horizontal = g.kind == PatternKind::kHorizontalBands;
  // Rows above the first one (k < 0) keep alternating with it; cells left
  // of a row's first one (j < 0) keep its step.
  IndexRange rows = CellsTouching(1, w.stepY, w.boundY, g.reachTop, g.reachBottom, t.top, t.top + t.height,
                                  -RowsAboveFirst(g, static_cast<double>(w.stepY)));
  if (vertical) rows = w.boundY >= 1 ? IndexRange{0, 0} : IndexRange{}; // bands span the whole height
  for (std::int64_t k = rows.first; k <= rows.last; ++k) {
    const std::int64_t y = 1 + k * w.stepY;
    const std::int64_t start = static_cast<std::int64_t>(RowStart(g, k));
    IndexRange cells = CellsTouching(start, w.stepX, w.boundX, g.reachLeft, g.reachRight, left, left + t.width,
                                     -CellsLeftOfFirst(g, static_cast<double>(start), static_cast<double>(w.stepX)));
    if (horizontal) cells = start <= w.boundX ? IndexRange{0, 0} : IndexRange{}; // bands span the whole width
    for (std::int64_t j = cells.first; j <= cells.last; ++j) {
      const std::int64_t x = start + j * w.stepX;
      const CellPlace cell{static_cast<double>(x), static_cast<double>(y), y <= 1, x <= start};
      DrawPatternCell(bits, g, cell, static_cast<int>(left), t.top, true);
    }
  }
}

} // namespace

namespace {

// How a frame is cut from its larger drawing, and what the drawing holds.
struct PlaneDrawing {
  PatternGeometry g;
  WholeNumberGrid w;
  std::int64_t cropLeft = 0; // drawing columns left of the frame
  std::int64_t bh = 0;       // drawing height
  int rows = 0, columns = 0; // of the frame that the drawing reaches
  bool blank = true;         // nothing drawn: the plane stays 0
  bool solid = false;        // the reached part is all shape colour
  std::uint8_t solidByte = 0;
  GridRepeats repeats;       // parts copied instead of drawn
};

// Overlaps that deep are not drawn cell by cell: either they certainly
// cover the frame (CoversAsFullCoverage), or drawing them would not end.
bool DrawnSolid(const PlaneDrawing& d, int frameWidth, int frameHeight, bool shortcuts) {
  if (!d.w.drawsCells) return false;
  if (OverlapsTooDeeply(d.g, static_cast<double>(d.w.stepX), static_cast<double>(d.w.stepY))) return true;
  if (!shortcuts) return false;
  const CellLattice lattice{d.w.stepX, d.w.stepY, d.w.boundX, d.w.boundY};
  return CoversAsFullCoverage(d.g, lattice, FrameCut{d.cropLeft, d.columns, d.rows, frameWidth, frameHeight});
}

PlaneDrawing LayOutPlane(int frameWidth, int frameHeight, const PatternGridSpec& spec, PitchRounding rounding,
                         bool shortcuts = true) {
  PlaneDrawing d;
  const float frameW = static_cast<float>(frameWidth), frameH = static_cast<float>(frameHeight);
  // The drawing is two shape widths wider and one shape height taller than
  // the frame; the frame is cut from it starting at column c0 (from 1).
  const float sw = spec.s * spec.w, sh = spec.s * spec.h;
  const std::int64_t bw = Rounded(frameW + 2 * sw), bh = Rounded(frameH + sh);
  const std::int64_t c0 = Rounded(sw / 2);
  // A shape narrower than a pixel leaves nothing to cut: all zero.
  if (!std::isfinite(sw) || !std::isfinite(sh) || c0 < 1 || bh <= 0) return d;
  // Horizontal bands run over the whole drawing, so that the cut still
  // leaves them across the whole frame.
  d.g = ComputePatternGeometry(spec, static_cast<float>(bw), frameH);
  d.w = WholeNumbers(d.g, bw, bh, rounding);
  d.blank = false;
  d.cropLeft = c0 - 1;
  d.bh = bh;
  d.rows = static_cast<int>(std::min<std::int64_t>(frameHeight, bh)); // rows past the drawing stay 0
  d.columns = static_cast<int>(std::min<std::int64_t>(frameWidth, std::max<std::int64_t>(0, bw - d.cropLeft)));
  d.solid = DrawnSolid(d, frameWidth, frameHeight, shortcuts);
  d.solidByte = ShapeColour(d.g).b;
  if (shortcuts && !d.solid && d.w.drawsCells) {
    const CellLattice lattice{d.w.stepX, d.w.stepY, d.w.boundX, d.w.boundY};
    FindGridRepeats(d.g, lattice, FrameCut{d.cropLeft, d.columns, d.rows, frameWidth, frameHeight}, d.repeats);
  }
  return d;
}

// One tile of the drawing, its blue bytes: 0 black, 255 white.
raster::BitmapBits DrawnTile(const PlaneDrawing& d, const Tile& t) {
  raster::BitmapBits bits(t.width, t.height, BackgroundColour(d.g));
  if (d.w.drawsCells) DrawTile(bits, d.g, d.w, t, d.cropLeft);
  return bits;
}

// Frame columns [left, left + width) of frame rows [top, top + height),
// drawn cell by cell into `out` (frame row `top` at out, rows `stride` apart).
void DrawInto(const PlaneDrawing& d, int left, int top, int width, int height, std::uint8_t* out, int stride) {
  for (int y = 0; y < height; y += kTileHeight) {
    for (int x = 0; x < width; x += kTileWidth) {
      const Tile t{left + x, top + y, std::min(kTileWidth, width - x), std::min(kTileHeight, height - y)};
      const raster::BitmapBits bits = DrawnTile(d, t);
      for (int r = 0; r < t.height; ++r) {
        const std::uint8_t* px = bits.Row(r);
        std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y + r) * stride + t.left;
        for (int c = 0; c < t.width; ++c) row[c] = px[4 * c];
      }
    }
  }
}

// Frame rows [top, top + height) in full: what does not repeat is drawn,
// the columns that repeat are copied from one period to their left.
void DrawRows(const PlaneDrawing& d, int top, int height, std::uint8_t* out, int stride) {
  const GridRepeats& rep = d.repeats;
  if (rep.colFrom > rep.colTo) {
    DrawInto(d, 0, top, d.columns, height, out, stride);
    return;
  }
  const auto from = static_cast<int>(rep.colFrom), to = static_cast<int>(rep.colTo);
  const auto period = static_cast<int>(rep.periodX);
  DrawInto(d, 0, top, from, height, out, stride);
  DrawInto(d, to + 1, top, d.columns - to - 1, height, out, stride);
  for (int r = 0; r < height; ++r) {
    std::uint8_t* row = out + static_cast<std::ptrdiff_t>(r) * stride;
    for (int c = from; c <= to; c += period) std::memcpy(row + c, row + c - period, std::min(period, to - c + 1));
  }
}

// The frame row whose bytes row y repeats and that is not itself a repeat.
int RepeatedRow(const GridRepeats& rep, int y) {
  if (y < rep.rowFrom || y > rep.rowTo) return y;
  return static_cast<int>(y - (((y - rep.rowFrom) / rep.periodY) + 1) * rep.periodY);
}

std::vector<std::uint8_t> RenderPlane(int frameWidth, int frameHeight, const PatternGridSpec& spec,
                                      PitchRounding rounding, bool shortcuts, const std::function<void(int)>& progress) {
  if (frameWidth <= 0 || frameHeight <= 0) return {};
  std::vector<std::uint8_t> plane(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight), 0);
  const PlaneDrawing d = LayOutPlane(frameWidth, frameHeight, spec, rounding, shortcuts);
  if (d.blank) return plane;
  if (d.solid) {
    for (int r = 0; r < d.rows; ++r)
      std::fill_n(plane.begin() + static_cast<std::ptrdiff_t>(r) * frameWidth, d.columns, d.solidByte);
    if (progress) progress(static_cast<int>(Rounded(100.0 * d.rows / static_cast<double>(d.bh))));
    return plane;
  }
  const auto rowAt = [&](int r) { return plane.data() + static_cast<std::size_t>(r) * frameWidth; };
  for (int top = 0; top < d.rows; top += kTileHeight) {
    const int height = std::min(kTileHeight, d.rows - top);
    // Rows that repeat rows above them are copied, in order, as those are
    // finished before them.
    for (int r = top; r < top + height;) {
      int end = r;
      const bool copied = RepeatedRow(d.repeats, r) != r;
      while (end < top + height && (RepeatedRow(d.repeats, end) != end) == copied) ++end;
      if (!copied) DrawRows(d, r, end - r, rowAt(r), frameWidth);
      for (int c = r; copied && c < end; ++c)
        std::memcpy(rowAt(c), rowAt(static_cast<int>(c - d.repeats.periodY)), static_cast<std::size_t>(d.columns));
      r = end;
    }
    const double done = std::min(top + kTileHeight, d.rows);
    if (progress) progress(static_cast<int>(Rounded(100.0 * done / static_cast<double>(d.bh))));
  }
  return plane;
}

} // namespace

std::vector<std::uint8_t> RenderPatternPlane(int frameWidth, int frameHeight, const PatternGridSpec& spec,
                                             PitchRounding rounding, const std::function<void(int)>& progress) {
  return RenderPlane(frameWidth, frameHeight, spec, rounding, true, progress);
}

std::vector<std::uint8_t> detail::RenderPatternPlaneCellByCell(int frameWidth, int frameHeight,
                                                               const PatternGridSpec& spec, PitchRounding rounding) {
  return RenderPlane(frameWidth, frameHeight, spec, rounding, false, {});
}

double PreviewDrawingScale(const PatternGridSpec& spec, int frameWidth, int frameHeight, float printScale) {
  if (frameWidth <= 0 || frameHeight <= 0 || !(spec.s > 0)) return spec.s;
  const PatternGeometry g =
      ComputePatternGeometry(spec, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
  // The finest detail of the pattern: a shape's extent, its gap or its
  // pitch, in the directions the kind repeats in.
  double finest = std::numeric_limits<double>::infinity();
  const auto consider = [&finest](double v) {
    if (v > 0) finest = std::min(finest, v);
  };
  if (g.kind != PatternKind::kHorizontalBands) {
    consider(g.reachRight - g.reachLeft);
    consider(g.pitchX);
  }
  if (g.kind != PatternKind::kVerticalBands) {
    consider(g.reachBottom - g.reachTop);
    consider(g.pitchY);
  }
  consider(g.G);
  if (!std::isfinite(finest) || finest >= kFineDetailPixels) return spec.s;
  // The print's own scale reproduces the print; without one, fine enough
  // for the detail.
  double scale = printScale > 0 && std::isfinite(printScale) ? printScale
                                                             : spec.s * std::ceil(kFineDetailPixels / finest);
  const double most = spec.s * kMaxSampledPixels / (static_cast<double>(frameWidth) * frameHeight);
  return std::min(scale, most);
}

std::vector<std::uint8_t> RenderSampledPatternPlane(int frameWidth, int frameHeight, double drawingScale,
                                                    const PatternGridSpec& spec,
                                                    const std::function<void(int)>& progress) {
  if (frameWidth <= 0 || frameHeight <= 0) return {};
  std::vector<std::uint8_t> plane(static_cast<std::size_t>(frameWidth) * static_cast<std::size_t>(frameHeight), 0);
  const double ratio = drawingScale / spec.s; // drawing pixels per frame pixel
  const double drawnW = std::ceil(frameWidth * ratio), drawnH = std::ceil(frameHeight * ratio);
  constexpr double kIntRange = std::numeric_limits<int>::max();
  if (!(ratio > 0) || !(drawnW < kIntRange) || !(drawnH < kIntRange)) return plane;
  PatternGridSpec fine = spec;
  fine.s = static_cast<float>(drawingScale);
  const PlaneDrawing d = LayOutPlane(static_cast<int>(drawnW), static_cast<int>(drawnH), fine, PitchRounding::kRound);
  if (d.blank) return plane;
  // The drawing pixel under the centre of frame pixel i.
  const auto under = [ratio](int i) { return static_cast<int>(std::floor((i + 0.5) * ratio)); };
  // Only the drawing rows through the frame's pixel centres are drawn, and
  // of them only the pixels under those centres are kept.
  // A drawing row that repeats another is drawn once.
  std::unordered_map<int, std::vector<std::uint8_t>> drawn;
  int lastY = -1;
  for (int r = 0; r < frameHeight && under(r) < d.rows; ++r) {
    std::uint8_t* out = plane.data() + static_cast<std::size_t>(r) * frameWidth;
    int c = 0;
    if (d.solid) {
      for (; c < frameWidth && under(c) < d.columns; ++c) out[c] = d.solidByte;
    }
    if (!d.solid) {
      const int y = RepeatedRow(d.repeats, under(r));
      // Rows that others repeat are kept; any other only while it is used.
      const bool repeated = y < d.repeats.rowFrom && y >= d.repeats.rowFrom - d.repeats.periodY;
      if (!repeated && y != lastY) drawn.erase(lastY);
      auto [at, fresh] = drawn.try_emplace(y);
      if (!repeated) lastY = y;
      if (fresh) {
        at->second.resize(static_cast<std::size_t>(d.columns));
        DrawRows(d, y, 1, at->second.data(), d.columns);
      }
      for (; c < frameWidth && under(c) < d.columns; ++c) out[c] = at->second[static_cast<std::size_t>(under(c))];
    }
    if (progress) progress(static_cast<int>(Rounded(100.0 * (r + 1) / frameHeight)));
  }
  return plane;
}

namespace {

// The frame's plane turned to the image grid's orientation.
MaskPlane Orient(MaskPlane plane, int frameW, int frameH, MaskOrientation o, const std::function<void(int)>& progress) {
  if (progress) progress(0);
  if (o.mirror) plane = MirrorMaskPlane(plane, frameW, frameH, progress);
  if (o.flip && !o.rotate) plane = TurnMaskPlane180(plane, frameW, frameH, progress);
  else if (o.flip && o.rotate) plane = AntiTransposeMaskPlane(plane, frameW, frameH, progress);
  else if (o.rotate) plane = TransposeMaskPlane(plane, frameW, frameH, progress);
  return plane;
}

} // namespace

image::PatternMask RenderPatternMask(int width, int height, const PatternGridSpec& spec, PitchRounding rounding,
                                     MaskOrientation o, const std::function<void(int)>& progress) {
  if (width <= 0 || height <= 0) return {};
  const int frameW = o.rotate ? height : width, frameH = o.rotate ? width : height;
  return Orient(RenderPatternPlane(frameW, frameH, spec, rounding, progress), frameW, frameH, o, progress);
}

image::PatternMask RenderPreviewPatternMask(int width, int height, const PatternGridSpec& spec, float printScale,
                                            MaskOrientation o, const std::function<void(int)>& progress) {
  if (width <= 0 || height <= 0) return {};
  const int frameW = o.rotate ? height : width, frameH = o.rotate ? width : height;
  const double scale = PreviewDrawingScale(spec, frameW, frameH, printScale);
  MaskPlane plane = scale == spec.s ? RenderPatternPlane(frameW, frameH, spec, PitchRounding::kTruncate, progress)
                                    : RenderSampledPatternPlane(frameW, frameH, scale, spec, progress);
  return Orient(std::move(plane), frameW, frameH, o, progress);
}

namespace {

PatternGridSpec SpecFromSettings(const PatternSettings& settings, float s, ShapeRecord& shape) {
  PatternGridSpec spec;
  spec.kind = ResolvePatternShape(settings.shape, shape);
  spec.s = s;
  spec.w = settings.sizeX;
  spec.h = settings.sizeY;
  spec.g = settings.gap;
  spec.screen45 = ScreenIs45(settings.screen);
  spec.invert = settings.mask != 0;
  spec.shape = &shape;
  return spec;
}

} // namespace

image::PatternMask BuildPatternMaskFromSettings(int width, int height, float s, float printScale, bool preview,
                                                MaskOrientation o, const std::function<void(int)>& progress) {
  ShapeRecord shape;
  const PatternGridSpec spec = SpecFromSettings(ReadPatternSettings(), s, shape);
  return preview ? RenderPreviewPatternMask(width, height, spec, printScale, o, progress)
                 : RenderPatternMask(width, height, spec, PitchRounding::kRound, o, progress);
}

bool MaskLeavesNoToner(const image::PatternMask& mask) {
  return !mask.empty() && std::find(mask.begin(), mask.end(), std::uint8_t{0}) == mask.end();
}

} // namespace pattern
