// The pattern grid: shapes laid in rows over the image. The image prints
// only inside the shapes (Mask 0) or only outside them (Mask 1, Invert
// Pattern). Drawn on screen for the dialogs, and off screen at image
// resolution for the print and the page preview, where it becomes a
// PatternMask: one byte per pixel, 0 = toner allowed, 255 = no toner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "image/separation/separation.h"
#include "pattern/library/shape_record.h"
#include "raster/bitmap_bits.h"

namespace pattern {

enum class PatternKind { kEllipse, kRectangle, kVerticalBands, kHorizontalBands, kLibraryShape };

// [RIP Patten Setup] as the renderers read it.
struct PatternSettings {
  std::string shape;  // "Shape", lower-cased, at most 24 characters
  float sizeX = 0;    // "SizeX", millimetres
  float sizeY = 0;    // "SizeY", millimetres
  float gap = 0;      // "Gap", millimetres
  std::string screen; // "Screen" as stored
  int mask = 0;       // "Mask", rounded: 0 normal, anything else inverted
};
PatternSettings ReadPatternSettings();

// The dialogs take 0 degrees when the text contains "0"; the mask builders
// take 45 degrees exactly when its number is 45.
bool DialogScreenIs45(std::string_view screenText);
bool MaskScreenIs45(std::string_view screenText);

// Kind from a lower-cased shape name: "ellipse", "rectangle",
// "vertical line", "horizontal line" (substring tests in that order), else
// the library shape of that name (FindShapeRecord in `library`; without a
// match the library's last record), else - an empty library - the ellipse.
// `shape` receives the record for kLibraryShape.
PatternKind ResolvePatternShape(std::string_view lowerName, ShapeRecord& shape);

// Everything one drawing of the grid needs.
struct PatternGridSpec {
  PatternKind kind = PatternKind::kEllipse;
  float s = 1;   // pixels per millimetre
  float w = 0;   // shape width, millimetres
  float h = 0;   // shape height, millimetres
  float g = 0;   // gap, millimetres
  bool screen45 = true;
  bool invert = false;                // Mask not 0
  const ShapeRecord* shape = nullptr; // kLibraryShape: the record (not changed)
};

// The screen form (DrawPatternPreview, DrawImportedShapePreview): clears the
// whole of `target` (white, or black when inverted) and draws the grid with
// single-precision positions and the screen's box rule (right and bottom
// edges not covered). A negative pitch draws no cells; a pitch below one
// pixel steps one pixel; cells so much larger than their pitch that every
// pixel lies under thousands of them are not drawn one by one: the whole
// target shows toner (black), with Invert Pattern as well.
void DrawPatternGrid(raster::BitmapBits& target, const PatternGridSpec& spec);

// The off-screen form, one byte per pixel of a frameWidth x frameHeight
// plane (rows from the top), before any orientation: whole-number
// positions (print: rounded pitches; preview: truncated), inclusive boxes,
// cropped from the larger drawing exactly as the print expects. A negative
// pitch draws no cells; one that comes to 0 steps one pixel; overlaps as
// deep as above give a plane of 0 (toner everywhere). Memory stays
// small whatever the sizes: only the kept part is drawn, tile by tile.
enum class PitchRounding { kRound, kTruncate };
std::vector<std::uint8_t> RenderPatternPlane(int frameWidth, int frameHeight, const PatternGridSpec& spec,
                                             PitchRounding rounding, const std::function<void(int)>& progress);

struct MaskOrientation {
  bool mirror = false, rotate = false, flip = false;
};

// The whole mask: the plane drawn in the (for Rotate swapped) frame of
// width x height, then mirrored, turned or (anti-)transposed to the image
// grid's orientation. Result: height rows of width bytes.
image::PatternMask RenderPatternMask(int width, int height, const PatternGridSpec& spec, PitchRounding rounding,
                                     MaskOrientation orientation, const std::function<void(int)>& progress);

// The print mask of the loaded image (ImageHeightPx rows of ImageWidthPx
// bytes), from the settings and the main window's Mirror, Rotate and Flip.
image::PatternMask BuildPrintPatternMask();

// The preview mask: height rows of width bytes; scale in preview pixels per
// millimetre of paper.
image::PatternMask BuildPreviewPatternMask(int width, int height, float scale);

// Plane transforms of a wd x ht plane (rows from the top). The transposes
// give wd rows of ht bytes. progress gets round(100 x done / total).
using MaskPlane = std::vector<std::uint8_t>;
MaskPlane MirrorMaskPlane(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress = {});
MaskPlane TurnMaskPlane180(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress = {});
MaskPlane TransposeMaskPlane(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress = {});
MaskPlane AntiTransposeMaskPlane(const MaskPlane& plane, int wd, int ht,
                                 const std::function<void(int)>& progress = {});

} // namespace pattern
