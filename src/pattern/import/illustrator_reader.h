// Simple Adobe Illustrator files (version 8 or lower, PostScript-like
// text) read into a ShapeRecord: fill colours (k, Xa), move-to, line-to,
// curve-to and the fill operators that close a path. Anything else in the
// file is skipped; a hostile file ends in a result code, never a crash.
#pragma once

#include <filesystem>
#include <span>

#include "pattern/library/shape_record.h"

namespace pattern {

// Result codes left in ShapeRecord::polygonCount (0..20 = paths read).
inline constexpr int kImportTooManyNodes = -1;    // a path or the file does not fit
inline constexpr int kImportUnexpectedFile = -3;  // not Illustrator, or out of range
inline constexpr int kImportVersionAbove8 = -4;
inline constexpr int kImportPdfBased = -5;

// Reads `file` into `shape` (count, nodes, colours of the paths read and
// the name = file name without folder and extension); other slots keep what
// they held. A file that cannot be opened reads as empty.
void ParseIllustratorShape(const std::filesystem::path& file, ShapeRecord& shape);

// Scales the paths to height 1 with the top-left at (0, 0), y downwards.
// Coordinates all above 1000 give kImportUnexpectedFile; a shape with no
// height (every node at one y) gives kImportUnexpectedFile too. A negative
// count is left alone.
void NormaliseImportedShape(ShapeRecord& shape);

// points[i] = the cubic Bezier p0..p3 at t = i / n, i = 0..n (de Casteljau
// in floating point). points must hold n + 1 entries; n < 1 writes p0 only.
void FlattenBezierSegment(ShapeNode p0, ShapeNode p1, ShapeNode p2, ShapeNode p3, int n,
                          std::span<ShapeNode> points);

} // namespace pattern
