// The pattern grid: shapes laid in rows over the image. The image prints
// only inside the shapes (Mask 0) or only outside them (Mask 1, Invert
// Pattern). Drawn on screen for the dialogs, and off screen at image
// resolution for the print and the page preview, where it becomes a
// PatternMask: one byte per pixel, 0 = toner allowed, 255 = no toner.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
  std::string shape;  // "Shape", lower-cased, at most 40 characters
  float sizeX = 0;    // "SizeX", millimetres
  float sizeY = 0;    // "SizeY", millimetres
  float gap = 0;      // "Gap", millimetres
  std::string screen; // "Screen" as stored
  int mask = 0;       // "Mask", rounded: 0 normal, anything else inverted
};
PatternSettings ReadPatternSettings();

// The screen angle of a "Screen" text: 45 degrees exactly when its number
// is 45, else 0. The one rule of the dialogs' previews, the masks and the
// value the dialog stores, so that a typed "4" or "045" shows what prints.
bool ScreenIs45(std::string_view screenText);
// The stored form of an angle: "45" or "0".
std::string_view ScreenSettingText(bool screen45);

// Kind from a lower-cased shape name: "ellipse", "rectangle",
// "vertical line", "horizontal line" (substring tests in that order), else
// the library shape of that name (FindShapeRecord in the working library),
// else - an empty library - the ellipse. `shape` receives the record for
// kLibraryShape. A name the library does not hold sets `missing` and gives
// kLibraryShape with no polygons: nothing is drawn, never another shape.
PatternKind ResolvePatternShape(std::string_view lowerName, ShapeRecord& shape, bool* missing = nullptr);

// The stored "Shape" text when the library holds records but none of that
// name (the print refuses it); nothing when the shape can be drawn.
std::optional<std::string> MissingPatternShape();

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
// target shows the shape colour, as the cells would very nearly have.
void DrawPatternGrid(raster::BitmapBits& target, const PatternGridSpec& spec);

// The off-screen form, one byte per pixel of a frameWidth x frameHeight
// plane (rows from the top), before any orientation: whole-number
// positions (print: rounded pitches; preview: truncated), inclusive boxes,
// cropped from the larger drawing exactly as the print expects. A negative
// pitch draws no cells; one that comes to 0 steps one pixel. Overlaps so
// deep that drawing them would take many times an ordinary grid, while the
// cells leave at most 0.2 % of the frame uncovered, give the plane of the
// shape colour (0, or 255 inverted); so do overlaps as deep as above.
// Memory stays small whatever the sizes: only the kept part is drawn, tile
// by tile.
enum class PitchRounding { kRound, kTruncate };
std::vector<std::uint8_t> RenderPatternPlane(int frameWidth, int frameHeight, const PatternGridSpec& spec,
                                             PitchRounding rounding, const std::function<void(int)>& progress);

// The preview's form of the plane: the off-screen form drawn at
// drawingScale pixels per millimetre (pitches rounded as the print rounds
// them) over the same stretch of paper as the frame, and sampled at the
// centre of each frame pixel (pixel i takes drawing pixel
// floor((i + 0.5) x drawingScale / spec.s)). Only the drawing rows through
// those centres are drawn.
std::vector<std::uint8_t> RenderSampledPatternPlane(int frameWidth, int frameHeight, double drawingScale,
                                                    const PatternGridSpec& spec,
                                                    const std::function<void(int)>& progress);

// The scale the preview draws the grid at: spec.s itself when the
// pattern's finest detail (shape extent, gap or pitch) spans 32 pixels or
// more there; otherwise the print's scale (image pixels per millimetre),
// or without one a whole multiple of spec.s that makes the detail 32
// pixels; never more than 16 million drawn pixels for the frame.
double PreviewDrawingScale(const PatternGridSpec& spec, int frameWidth, int frameHeight, float printScale);

struct MaskOrientation {
  bool mirror = false, rotate = false, flip = false;
};

// The whole mask: the plane drawn in the (for Rotate swapped) frame of
// width x height, then mirrored, turned or (anti-)transposed to the image
// grid's orientation. Result: height rows of width bytes.
image::PatternMask RenderPatternMask(int width, int height, const PatternGridSpec& spec, PitchRounding rounding,
                                     MaskOrientation orientation, const std::function<void(int)>& progress);

// The preview mask: like RenderPatternMask with truncated pitches - but
// where the pattern's cells are only a few preview pixels wide the shapes
// would swallow the gaps (each box covers a pixel more than its size, each
// pitch loses its fraction), so the grid is then drawn at the print's scale
// (PreviewDrawingScale) and sampled, showing what the print carries.
image::PatternMask RenderPreviewPatternMask(int width, int height, const PatternGridSpec& spec, float printScale,
                                            MaskOrientation o, const std::function<void(int)>& progress);

// The mask of the stored [RIP Patten Setup] settings at `s` pixels per
// millimetre: the print's (RenderPatternMask, rounded pitches) or, with
// `preview`, the preview's (RenderPreviewPatternMask at the print's scale
// `printScale`).
image::PatternMask BuildPatternMaskFromSettings(int width, int height, float s, float printScale, bool preview,
                                                MaskOrientation o, const std::function<void(int)>& progress);

// True when a mask lets no toner through anywhere (every byte 255): the
// shapes cover the whole picture with Invert Pattern, or draw nothing. A
// print of it would come out blank.
bool MaskLeavesNoToner(const image::PatternMask& mask);

// Plane transforms of a wd x ht plane (rows from the top). The transposes
// give wd rows of ht bytes. progress gets round(100 x done / total).
using MaskPlane = std::vector<std::uint8_t>;
MaskPlane MirrorMaskPlane(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress = {});
MaskPlane TurnMaskPlane180(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress = {});
MaskPlane TransposeMaskPlane(const MaskPlane& plane, int wd, int ht, const std::function<void(int)>& progress = {});
MaskPlane AntiTransposeMaskPlane(const MaskPlane& plane, int wd, int ht,
                                 const std::function<void(int)>& progress = {});

} // namespace pattern
