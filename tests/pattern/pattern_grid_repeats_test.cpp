// Deep grids of shapes whose white polygons cut holes are not filled solid;
// their planes repeat rows and columns of themselves instead of drawing
// every cell. The planes must be byte for byte what drawing every cell gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "pattern/mask/pattern_full_coverage.h"
#include "pattern/mask/pattern_mask.h"
#include "shape_fixtures.h"

using namespace pattern;

namespace {

PatternGridSpec Grid(PatternKind kind, float s, float size, float gap, bool screen45, const ShapeRecord* shape = nullptr,
                     bool invert = false) {
  PatternGridSpec spec;
  spec.kind = kind;
  spec.s = s;
  spec.w = spec.h = size;
  spec.g = gap;
  spec.screen45 = screen45;
  spec.invert = invert;
  spec.shape = shape;
  return spec;
}

// Where cells overlap deeply, a pixel keeps what the top left of the last
// cell over it paints, so the fixtures cut holes there. A square with a
// square hole; a square with notches cut at its top left corner and top
// edge; a triangle pointing up with a hole under its tip, its rows a third
// further apart. At 44 pixels nodes fall on half pixels, whose rounding
// then depends on the parity of the cell's position.
ShapeRecord Ring() {
  return patterntest::MakeShape(
      "Ring", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}}},
      {kShapeBlack, kShapeWhite});
}

ShapeRecord Notched() {
  return patterntest::MakeShape("Notched",
                                {{{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                 {{0, 0}, {0.125f, 0}, {0, 0.125f}},
                                 {{0.0625f, 0}, {0.1875f, 0}, {0.125f, 0.0625f}}},
                                {kShapeBlack, kShapeWhite, kShapeWhite});
}

ShapeRecord HollowTriangle() {
  ShapeRecord r = patterntest::MakeShape(
      "Tri", {{{0.5f, 0}, {1, 1}, {0, 1}}, {{0.5f, 0.0625f}, {0.625f, 0.3125f}, {0.375f, 0.3125f}}},
      {kShapeBlack, kShapeWhite});
  r.rowGapFactor45 = r.rowGapFactor0 = 0.33f;
  return r;
}

} // namespace

TEST(PatternGridRepeats, DeepPlanesAreThoseOfEveryCellDrawn) {
  const ShapeRecord ring = Ring(), notched = Notched(), triangle = HollowTriangle();
  const struct {
    const char* what;
    PatternGridSpec spec;
    int width, height;
  } cases[] = {
      {"ring, 25 deep", Grid(PatternKind::kLibraryShape, 1, 40, -30, false, &ring), 200, 150},
      {"ring, 81 deep, 45", Grid(PatternKind::kLibraryShape, 1, 40, -35, true, &ring), 333, 257},
      {"ring, a half-pixel pitch", Grid(PatternKind::kLibraryShape, 1, 40, -37.5f, true, &ring), 211, 190},
      {"notched inverted", Grid(PatternKind::kLibraryShape, 1, 44, -38, true, &notched, true), 240, 170},
      {"notched over tile seams", Grid(PatternKind::kLibraryShape, 1, 44, -37, true, &notched), 2100, 600},
      {"notched, odd pitch", Grid(PatternKind::kLibraryShape, 1, 44, -39, false, &notched), 230, 170},
      {"notched, odd pitch, 45", Grid(PatternKind::kLibraryShape, 1, 44, -37, true, &notched), 251, 199},
      {"hollow triangle, odd pitches", Grid(PatternKind::kLibraryShape, 1, 44, -37, false, &triangle), 301, 203},
      {"hollow triangle, 45", Grid(PatternKind::kLibraryShape, 1, 44, -39, true, &triangle), 263, 311},
      {"ellipse too short to fill", Grid(PatternKind::kEllipse, 1, 40, -36, true), 300, 200},
      {"rectangle, odd pitch", Grid(PatternKind::kRectangle, 1, 31, -26, false), 190, 120},
      {"frame narrower than a period", Grid(PatternKind::kLibraryShape, 1, 40, -30, true, &ring), 9, 300},
  };
  for (const auto& c : cases) {
    for (PitchRounding r : {PitchRounding::kRound, PitchRounding::kTruncate}) {
      SCOPED_TRACE(std::string(c.what) + (r == PitchRounding::kRound ? " rounded" : " truncated"));
      const auto plane = RenderPatternPlane(c.width, c.height, c.spec, r, {});
      ASSERT_EQ(plane, detail::RenderPatternPlaneCellByCell(c.width, c.height, c.spec, r));
    }
  }
}

// The preview samples a finer drawing row by row; a sampled row that the
// drawing repeats is the row it repeats.
TEST(PatternGridRepeats, SampledPreviewsAreThoseOfEveryCellDrawn) {
  const ShapeRecord ring = Ring(), notched = Notched(), triangle = HollowTriangle();
  const struct {
    PatternGridSpec spec;
    double scale;
    int width, height;
  } cases[] = {
      {Grid(PatternKind::kLibraryShape, 0.5f, 88, -74, true, &notched), 1.0, 160, 220},
      {Grid(PatternKind::kLibraryShape, 0.4f, 100, -88, false, &triangle), 1.0, 130, 170},
      {Grid(PatternKind::kLibraryShape, 0.3f, 100, -91, true, &ring), 0.93, 150, 260},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const auto& c = cases[i];
    const double ratio = c.scale / c.spec.s;
    const int drawnW = static_cast<int>(std::ceil(c.width * ratio)), drawnH = static_cast<int>(std::ceil(c.height * ratio));
    PatternGridSpec fine = c.spec;
    fine.s = static_cast<float>(c.scale);
    const auto drawn = detail::RenderPatternPlaneCellByCell(drawnW, drawnH, fine, PitchRounding::kRound);
    const auto under = [ratio](int i) { return static_cast<int>(std::floor((i + 0.5) * ratio)); };
    std::vector<std::uint8_t> expected;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) expected.push_back(drawn[static_cast<std::size_t>(under(y)) * drawnW + under(x)]);
    ASSERT_EQ(RenderSampledPatternPlane(c.width, c.height, c.scale, c.spec, {}), expected);
  }
}
