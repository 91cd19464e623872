// The common geometry of the pattern renderers: cell box, pitches, row
// starts and the scaled working copy of a library shape, plus the drawing
// of one cell. Shared by the screen form and the off-screen mask.
#pragma once

#include <cstdint>
#include <vector>

#include "pattern/mask/pattern_mask.h"
#include "raster/bitmap_bits.h"

namespace pattern::detail {

struct ScaledPolygon {
  std::vector<ShapeNode> nodes; // scaled to pixels
  bool white = false;           // its own fill colour is white
};

struct PatternGeometry {
  PatternKind kind = PatternKind::kEllipse;
  float W = 0, H = 0;       // cell box (bands: the frame's side across)
  float G = 0;              // gap in pixels
  float minX = 0, minY = 0; // cell box offset (library: smallest scaled node)
  float pitchX = 0, pitchY = 0;
  float firstStart = 1, staggerStart = 1; // whole numbers
  bool invert = false;
  std::vector<ScaledPolygon> polygons; // library shape only
  // What a cell at (x, y) may touch, relative to (x, y) (library: the true
  // node extent); used only to skip cells far from the drawing window.
  double reachLeft = 0, reachRight = 0, reachTop = 0, reachBottom = 0;
};

// How far past its reach a cell's pixels may lie: the rounding of its
// corners to whole pixels and the inclusive right and bottom edges.
inline constexpr double kReachSlack = 2;

PatternGeometry ComputePatternGeometry(const PatternGridSpec& spec, float frameW, float frameH);

// How many cells can lie over one pixel: the cell's extent over the steps,
// across times down (bands repeat in one direction only).
double OverlapDepth(const PatternGeometry& g, double stepX, double stepY);

// Cells so much larger than their steps that every pixel would lie under
// thousands of them (only from sizes and gaps edited by hand) are outside
// what the grid draws in reasonable time: it then draws no cells and shows
// the shape colour everywhere, as the cells would very nearly have.
bool OverlapsTooDeeply(const PatternGeometry& g, double stepX, double stepY);

// The rows of cells drawn above the first row (which lies at y = 1): as
// many as can reach drawing row 0, so that the top row is covered as the
// rows below it are. Vertical bands draw in their first row only, over the
// whole height, and need none. Every renderer takes its rows from here, at
// its own step (whole pixels off screen, single precision on screen).
std::int64_t RowsAboveFirst(const PatternGeometry& g, double stepY);

// The cells drawn left of a row's first cell at `start`: as many as can
// reach drawing column 0, so that the left column is covered as the columns
// right of it are. Horizontal bands draw their first cell only, over the
// whole width, and need none. Every renderer takes its cells from here, at
// its own step, as it takes its rows from RowsAboveFirst.
std::int64_t CellsLeftOfFirst(const PatternGeometry& g, double start, double stepX);

// Where row k starts (k = 0 the first row, negative above it): the rows
// alternate between the first-row start and the stagger start, above the
// first row too.
inline float RowStart(const PatternGeometry& g, std::int64_t k) { return k % 2 == 0 ? g.firstStart : g.staggerStart; }

// A single to a pixel coordinate: rounded half to even and kept far inside
// the int range.
int PixelOf(double value);

raster::Bgra ShapeColour(const PatternGeometry& g);
raster::Bgra BackgroundColour(const PatternGeometry& g);

// Draws the cell whose position is (x, y) in frame coordinates into `bits`,
// whose pixel (0, 0) is frame pixel (offX, offY). `inclusive`: boxes cover
// their right and bottom edge (off screen) or not (on screen). firstRow /
// firstCell say whether the cell starts its row / lies in the first row, as
// the bands draw only there.
struct CellPlace {
  double x = 0, y = 0;
  bool firstRow = false, firstCell = false;
};
void DrawPatternCell(raster::BitmapBits& bits, const PatternGeometry& g, const CellPlace& cell, int offX, int offY,
                     bool inclusive);

} // namespace pattern::detail
