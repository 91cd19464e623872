// Why full coverage is safe. Every cell of a plane paints only the shape
// colour (ellipses, rectangles, bands, library shapes inverted or without
// white polygons), so a pixel that one cell paints stays painted. Let C be
// the pixels, relative to its whole-number position, that a cell paints at
// every parity of that position (halves round to even, so a cell's pixels
// may shift by one with the parity). Take stepY consecutive scanlines
// s0 .. s0 + stepY - 1 of C on each of which C holds a run [a, b] at least
// stepX long. For a drawing pixel (X, Y) with yFirst + s0 <= Y <= yLast +
// s0 + stepY - 1, exactly one row position y lies in [Y - s0 - stepY + 1, Y - s0]
// (rows stepY apart from yFirst to yLast: they start at 1 and continue above
// it as far as they reach the top row), so Y - y is one of those
// scanlines. In that row [X - b, X - a] holds at least stepX whole numbers,
// one of them a cell position whenever start + a <= X <= last + b (start
// the row's leftmost cell, left of its first one included). That cell
// paints (X, Y). So the cells paint the whole rectangle of those rows and of
// the columns [largest start + largest a, smallest last + smallest b]; only
// drawn pixels outside it can differ from a plane filled with the shape
// colour, and they are counted exactly. Full coverage is drawn when they
// are at most kSolidTolerance of the frame: the cells would have covered at
// least 99.8 % of it. Bands are the same in one direction: their other
// side spans the drawing.
#include "pattern/mask/pattern_full_coverage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "raster/bitmap_bits.h"

namespace pattern::detail {

namespace {

// A run of painted pixels, in offsets from the cell's position; empty when
// b < a.
struct Run {
  std::int64_t a = 0, b = -1;
  std::int64_t Length() const { return b - a + 1; }
};

// The first and last cell position of a row starting at `start`, the
// cells drawn left of that start included.
struct RowSpan {
  std::int64_t start = 0, last = -1;
};

bool RowOf(const PatternGeometry& g, double start, const CellLattice& l, RowSpan& row) {
  const auto s = static_cast<std::int64_t>(start);
  if (s > l.boundX) return false;
  const std::int64_t left = CellsLeftOfFirst(g, start, static_cast<double>(l.stepX));
  row = {s - left * l.stepX, s + (l.boundX - s) / l.stepX * l.stepX};
  return true;
}

// The rows of one plane: their kinds (alternately first and staggered)
// and the first and last row positions, the rows drawn above the first
// row at y = 1 included.
struct Rows {
  RowSpan first, stagger;
  bool staggered = false;
  std::int64_t yFirst = 1, yLast = 0;
};

bool RowsOf(const PatternGeometry& g, const CellLattice& l, Rows& rows) {
  if (l.boundY < 1) return false;
  const std::int64_t below = (l.boundY - 1) / l.stepY, above = RowsAboveFirst(g, static_cast<double>(l.stepY));
  rows.yFirst = 1 - above * l.stepY;
  rows.yLast = 1 + below * l.stepY;
  rows.staggered = above + below > 0;
  if (!RowOf(g, g.firstStart, l, rows.first)) return false;
  return !rows.staggered || RowOf(g, g.staggerStart, l, rows.stagger);
}

// Inclusive pixel span [lo, hi] of a box side from `from` to `to` (whole
// position p added), relative to p, common to both parities of p.
Run CommonSpan(double from, double to) {
  Run r{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
  for (int p = 0; p <= 1; ++p) {
    const std::int64_t u = PixelOf(p + from) - p, v = PixelOf(p + to) - p;
    r.a = std::max(r.a, std::min(u, v));
    r.b = std::min(r.b, std::max(u, v));
  }
  return r;
}

// Frame pixels the drawing reaches outside the rectangle of drawing rows
// [y0, y1] and columns [x0, x1].
std::int64_t Uncertain(const FrameCut& cut, std::int64_t y0, std::int64_t y1, std::int64_t x0, std::int64_t x1) {
  const std::int64_t rows = std::max<std::int64_t>(0, std::min(y1, cut.rows - 1) - std::max<std::int64_t>(y0, 0) + 1);
  const std::int64_t c0 = x0 - cut.cropLeft, c1 = x1 - cut.cropLeft;
  const std::int64_t cols = std::max<std::int64_t>(0, std::min(c1, cut.columns - 1) - std::max<std::int64_t>(c0, 0) + 1);
  return cut.rows * cut.columns - rows * cols;
}

// Largest cell drawn for the proof: beyond it the analysis itself would
// cost what it saves.
constexpr std::int64_t kLargestProbe = 2048;

// The longest run, per scanline from `top` down, of the pixels the cell
// paints at all four parities of its position. Empty when too large.
std::vector<Run> CellRuns(const PatternGeometry& g, std::int64_t& top) {
  const auto left = static_cast<std::int64_t>(std::floor(g.reachLeft)) - 2;
  top = static_cast<std::int64_t>(std::floor(g.reachTop)) - 2;
  const std::int64_t w = static_cast<std::int64_t>(std::ceil(g.reachRight)) + 3 - left;
  const std::int64_t h = static_cast<std::int64_t>(std::ceil(g.reachBottom)) + 3 - top;
  if (w > kLargestProbe || h > kLargestProbe) return {};
  PatternGeometry probe = g; // painted black, every polygon alike
  probe.invert = false;
  for (ScaledPolygon& p : probe.polygons) p.white = false;
  std::vector<std::uint8_t> painted(static_cast<std::size_t>(w * h), 1);
  for (int parity = 0; parity < 4; ++parity) {
    const int px = parity & 1, py = parity >> 1;
    raster::BitmapBits bits(static_cast<int>(w), static_cast<int>(h), raster::Rgb(255, 255, 255));
    DrawPatternCell(bits, probe, CellPlace{static_cast<double>(px), static_cast<double>(py), false, false},
                    static_cast<int>(px + left), static_cast<int>(py + top), true);
    for (std::int64_t y = 0; y < h; ++y) {
      const std::uint8_t* row = bits.Row(static_cast<int>(y));
      for (std::int64_t x = 0; x < w; ++x) painted[y * w + x] &= row[4 * x] == 0 ? 1 : 0;
    }
  }
  std::vector<Run> runs(static_cast<std::size_t>(h));
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w;) {
      if (!painted[y * w + x]) {
        ++x;
        continue;
      }
      std::int64_t end = x;
      while (end + 1 < w && painted[y * w + end + 1]) ++end;
      if (end - x + 1 > runs[y].Length()) runs[y] = {x + left, end + left};
      x = end + 1;
    }
  }
  return runs;
}

// The fewest uncertain pixels over every window of stepY scanlines whose
// runs are all at least stepX long; -1 when there is none.
std::int64_t FewestUncertainOfCells(const PatternGeometry& g, const CellLattice& l, const Rows& rows,
                                    const FrameCut& cut) {
  std::int64_t top = 0;
  const std::vector<Run> runs = CellRuns(g, top);
  const auto count = static_cast<std::int64_t>(runs.size());
  const std::int64_t startMax = std::max(rows.first.start, rows.staggered ? rows.stagger.start : rows.first.start);
  const std::int64_t lastMin = std::min(rows.first.last, rows.staggered ? rows.stagger.last : rows.first.last);
  std::int64_t best = -1;
  for (std::int64_t j0 = 0; j0 + l.stepY <= count; ++j0) {
    std::int64_t aMax = std::numeric_limits<std::int64_t>::min(), bMin = std::numeric_limits<std::int64_t>::max();
    bool covers = true;
    for (std::int64_t j = j0; j < j0 + l.stepY && covers; ++j) {
      covers = runs[j].Length() >= l.stepX;
      aMax = std::max(aMax, runs[j].a);
      bMin = std::min(bMin, runs[j].b);
    }
    if (!covers) continue;
    const std::int64_t s0 = top + j0;
    const std::int64_t n =
        Uncertain(cut, rows.yFirst + s0, rows.yLast + s0 + l.stepY - 1, startMax + aMax, lastMin + bMin);
    if (best < 0 || n < best) best = n;
  }
  return best;
}

std::int64_t UncertainOfBands(const PatternGeometry& g, const CellLattice& l, const Rows& rows, const FrameCut& cut) {
  if (g.kind == PatternKind::kVerticalBands) {
    // Only the first row draws; every band spans the drawing's height.
    const Run across = CommonSpan(g.minX, g.minX + g.W);
    if (across.Length() < l.stepX) return -1;
    const Run down{PixelOf(g.minY), PixelOf(g.H)};
    return Uncertain(cut, down.a, down.b, rows.first.start + across.a, rows.first.last + across.b);
  }
  // Only the first cell of each row draws; every band spans the width.
  const Run down = CommonSpan(g.minY, g.minY + g.H);
  if (down.Length() < l.stepY) return -1;
  return Uncertain(cut, rows.yFirst + down.a, rows.yLast + down.b, PixelOf(g.minX), PixelOf(g.W));
}

bool PaintsOnlyTheShapeColour(const PatternGeometry& g) {
  if (g.kind != PatternKind::kLibraryShape || g.invert) return true;
  return std::none_of(g.polygons.begin(), g.polygons.end(),
                      [](const ScaledPolygon& p) { return p.white && p.nodes.size() >= 2; });
}

// Why repeats are exact. A pixel's value is that of the last cell drawn
// over it, and only cells within their reach (plus kReachSlack) of it can
// be drawn over it. Moving a pixel by two steps across (or two rows down)
// moves that set of cells by two positions in the same rows (two rows of
// the same kind), in the same order, with the same parities, so that the
// halves their corners round to come out alike: the pixel has the value of
// the one two steps back, as long as no cell of either set is missing
// because the grid ends there (left of a row's start, right of its last
// cell, above the first row or below the last).
} // namespace

bool FindGridRepeats(const PatternGeometry& g, const CellLattice& l, const FrameCut& cut, GridRepeats& r) {
  const bool cells = g.kind == PatternKind::kEllipse || g.kind == PatternKind::kRectangle ||
                     g.kind == PatternKind::kLibraryShape;
  if (!cells || OverlapDepth(g, static_cast<double>(l.stepX), static_cast<double>(l.stepY)) <= kSolidOverlap)
    return false;
  Rows rows;
  if (!RowsOf(g, l, rows) || cut.rows <= 0 || cut.columns <= 0) return false;
  r = GridRepeats{2 * l.stepX, 2 * l.stepY};
  const double px = static_cast<double>(r.periodX), py = static_cast<double>(r.periodY);
  // Columns: the window of cell positions over drawing column X is
  // [X - reachRight - slack, X - reachLeft + slack].
  double from = -std::numeric_limits<double>::infinity(), to = std::numeric_limits<double>::infinity();
  for (int kind = 0; kind < (rows.staggered ? 2 : 1); ++kind) {
    const RowSpan& row = kind == 0 ? rows.first : rows.stagger;
    from = std::max(from, std::ceil(static_cast<double>(row.start) + px + g.reachRight + kReachSlack));
    to = std::min(to, std::floor(static_cast<double>(row.last) + g.reachLeft - kReachSlack));
  }
  const double crop = static_cast<double>(cut.cropLeft);
  r.colFrom = static_cast<std::int64_t>(std::max(from - crop, px));
  r.colTo = static_cast<std::int64_t>(std::min(to - crop, static_cast<double>(cut.columns - 1)));
  // Rows: the window of row positions over drawing row Y is
  // [Y - reachBottom - slack, Y - reachTop + slack]; rows lie from yFirst to
  // yLast.
  const double rowFrom = std::ceil(static_cast<double>(rows.yFirst) + py + g.reachBottom + kReachSlack);
  const double rowTo = std::floor(static_cast<double>(rows.yLast) + g.reachTop - kReachSlack);
  r.rowFrom = static_cast<std::int64_t>(std::max(rowFrom, py));
  r.rowTo = static_cast<std::int64_t>(std::min(rowTo, static_cast<double>(cut.rows - 1)));
  return r.Any();
}

bool CoversAsFullCoverage(const PatternGeometry& g, const CellLattice& l, const FrameCut& cut) {
  if (OverlapDepth(g, static_cast<double>(l.stepX), static_cast<double>(l.stepY)) <= kSolidOverlap) return false;
  if (!PaintsOnlyTheShapeColour(g) || cut.rows <= 0 || cut.columns <= 0) return false;
  Rows rows;
  if (!RowsOf(g, l, rows)) return false;
  const bool bands = g.kind == PatternKind::kVerticalBands || g.kind == PatternKind::kHorizontalBands;
  const std::int64_t uncertain = bands ? UncertainOfBands(g, l, rows, cut) : FewestUncertainOfCells(g, l, rows, cut);
  const double frame = static_cast<double>(cut.frameWidth) * static_cast<double>(cut.frameHeight);
  return uncertain >= 0 && static_cast<double>(uncertain) <= kSolidTolerance * frame;
}

} // namespace pattern::detail
