// When the off-screen grid overlaps itself so deeply that drawing it cell
// by cell would take many times an ordinary mask: while the cells certainly
// cover the frame, the plane is filled with the shape colour instead;
// otherwise (shapes with holes) only what does not repeat is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "pattern/mask/pattern_geometry.h"

namespace pattern::detail {

// The whole-number grid of the off-screen form: rows y = 1, 1 + stepY, ...
// while y <= boundY; cells x = start, start + stepX, ... while x <= boundX,
// the start alternating between g.firstStart and g.staggerStart (rows and
// cells also go on above and left of those as far as they reach).
struct CellLattice {
  std::int64_t stepX = 1, stepY = 1, boundX = 0, boundY = 0;
};

// The part of the drawing that a frame keeps: drawing column cropLeft is
// frame column 0; `columns` x `rows` pixels of the frameWidth x frameHeight
// frame are drawn, the rest stays 0.
struct FrameCut {
  std::int64_t cropLeft = 0;
  std::int64_t columns = 0, rows = 0;
  std::int64_t frameWidth = 0, frameHeight = 0;
};

// Deeper than this the drawing costs more than about twice the deepest
// grid the dialog's own ranges make (sizes 1 to 10 mm, gaps 1 to 5 mm: at
// most 4 cells over a pixel).
inline constexpr double kSolidOverlap = 8;

// The share of the drawn pixels that full coverage may change at most.
inline constexpr double kSolidTolerance = 0.002;

// True when the grid is more than kSolidOverlap deep and filling the drawn
// part of the frame with the shape colour changes at most kSolidTolerance
// of the frame's pixels from what the cells would have drawn (proof in the
// .cpp). Library shapes whose white polygons cut holes (Mask 0) are never
// judged so: there later cells can uncover earlier ones.
bool CoversAsFullCoverage(const PatternGeometry& g, const CellLattice& lattice, const FrameCut& cut);

// Where a grid repeats itself: frame columns [colFrom, colTo] equal the
// column periodX to their left in every row, and frame rows [rowFrom, rowTo]
// equal the row periodY above them (empty ranges where it does not). Deep
// grids that are not filled solid (shapes with holes) draw only the rest
// cell by cell and copy these.
struct GridRepeats {
  std::int64_t periodX = 0, periodY = 0;
  std::int64_t colFrom = 0, colTo = -1, rowFrom = 0, rowTo = -1;
  bool Any() const { return colFrom <= colTo || rowFrom <= rowTo; }
};

// False for grids no deeper than kSolidOverlap (drawing them costs little)
// and for bands.
bool FindGridRepeats(const PatternGeometry& g, const CellLattice& lattice, const FrameCut& cut, GridRepeats& r);

// RenderPatternPlane drawing every cell, never full coverage nor repeats
// (the last resort for overlaps too deep to draw still holds): what those
// stand for, to compare against.
std::vector<std::uint8_t> RenderPatternPlaneCellByCell(int frameWidth, int frameHeight, const PatternGridSpec& spec,
                                                       PitchRounding rounding);

} // namespace pattern::detail
