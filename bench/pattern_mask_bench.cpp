// Measures the pattern masks of an A4 picture at 600 dpi: the print's mask
// and the main window's preview mask (310 x 438 preview pixels), for
// ordinary grids against overlaps so deep that the cells cover the page
// many times over, and for a library shape with a hole at every depth.
// Prints the build time and the share of toner of each.
//
//   bench_pattern_mask_bench [repeats]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pattern/library/shape_record.h"
#include "pattern/mask/pattern_mask.h"

namespace {

struct Case {
  const char* what;
  pattern::PatternKind kind;
  float size, gap;
  bool screen45, invert;
  const pattern::ShapeRecord* shape = nullptr;
};

// A 10 mm square with a square hole cut by a white polygon: later cells
// uncover what earlier ones painted, so no overlap fills it solid.
pattern::ShapeRecord Ring() {
  pattern::ShapeRecord r;
  pattern::SetShapeName(r, "Ring");
  const pattern::ShapeNode outer[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const pattern::ShapeNode inner[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
  for (int n = 0; n < 4; ++n) {
    r.polygons[0].nodes[n] = outer[n];
    r.polygons[1].nodes[n] = inner[n];
  }
  r.polygons[0].nodeCount = r.polygons[1].nodeCount = 4;
  r.polygonCount = 2;
  r.fillColours[1] = pattern::kShapeWhite;
  return r;
}

constexpr int kWidth = 4961, kHeight = 7016; // A4 at 600 dpi
constexpr float kScale = 600.0f / 25.4f;     // pixels per millimetre
constexpr int kPreviewWidth = 310, kPreviewHeight = 438;
constexpr float kPreviewScale = kPreviewWidth / 210.0f;

template <class Build>
double Best(int repeats, std::vector<std::uint8_t>& mask, Build build) {
  double best = 1e30;
  for (int r = 0; r < repeats; ++r) {
    const auto start = std::chrono::steady_clock::now();
    mask = build();
    const auto end = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double>(end - start).count());
  }
  return best;
}

double TonerShare(const std::vector<std::uint8_t>& mask) {
  const auto toner = std::count(mask.begin(), mask.end(), std::uint8_t{0});
  return 100.0 * static_cast<double>(toner) / static_cast<double>(mask.size());
}

} // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  using pattern::PatternKind;
  const pattern::ShapeRecord ring = Ring();
  const Case cases[] = {
      {"ordinary: ellipse 2 mm, gap 1, 45", PatternKind::kEllipse, 2, 1, true, false},
      {"ordinary: ellipse 10 mm, gap 1, 45", PatternKind::kEllipse, 10, 1, true, false},
      {"ordinary: rectangle 5 mm, gap 2, 0", PatternKind::kRectangle, 5, 2, false, false},
      {"deep: ellipse 10 mm, gap -9.83, 0", PatternKind::kEllipse, 10, -9.83f, false, false},
      {"deep: ellipse 10 mm, gap -9.83, 0, invert", PatternKind::kEllipse, 10, -9.83f, false, true},
      {"deep: ellipse 10 mm, gap -9.83, 45", PatternKind::kEllipse, 10, -9.83f, true, false},
      {"deep: ellipse 10 mm, gap -9.7, 0", PatternKind::kEllipse, 10, -9.7f, false, false},
      {"deep: ellipse 2 mm, gap -1.9, 0", PatternKind::kEllipse, 2, -1.9f, false, false},
      {"deep: ellipse 2 mm, gap -1.9, 45", PatternKind::kEllipse, 2, -1.9f, true, false},
      {"deep: rectangle 10 mm, gap -9.83, 0", PatternKind::kRectangle, 10, -9.83f, false, false},
      {"deep: vertical lines 10 mm, gap -9.83", PatternKind::kVerticalBands, 10, -9.83f, false, false},
      // Overlaps between ordinary and solid: the slowest grids still drawn.
      {"middle: ellipse 10 mm, gap -3, 45", PatternKind::kEllipse, 10, -3, true, false},
      {"middle: ellipse 10 mm, gap -4, 0", PatternKind::kEllipse, 10, -4, false, false},
      {"middle: ellipse 10 mm, gap -5, 0", PatternKind::kEllipse, 10, -5, false, false},
      {"middle: ellipse 10 mm, gap -5, 45", PatternKind::kEllipse, 10, -5, true, false},
      {"middle: ellipse 10 mm, gap -6, 0", PatternKind::kEllipse, 10, -6, false, false},
      {"middle: ellipse 10 mm, gap -5.5, 0", PatternKind::kEllipse, 10, -5.5f, false, false},
      {"middle: ellipse 10 mm, gap -5.8, 45", PatternKind::kEllipse, 10, -5.8f, true, false},
      {"middle: rectangle 10 mm, gap -5, 0", PatternKind::kRectangle, 10, -5, false, false},
      {"middle: ellipse 2 mm, gap -1, 0", PatternKind::kEllipse, 2, -1, false, false},
      {"middle: ellipse 2 mm, gap -1.3, 45", PatternKind::kEllipse, 2, -1.3f, true, false},
      // Shapes with holes are never filled solid: every depth is drawn.
      {"ordinary: ring 10 mm, gap 1, 45", PatternKind::kLibraryShape, 10, 1, true, false, &ring},
      {"middle: ring 10 mm, gap -5, 45", PatternKind::kLibraryShape, 10, -5, true, false, &ring},
      {"hole deep: ring 10 mm, gap -7, 45", PatternKind::kLibraryShape, 10, -7, true, false, &ring},
      {"hole deep: ring 10 mm, gap -9, 0", PatternKind::kLibraryShape, 10, -9, false, false, &ring},
      {"hole deep: ring 10 mm, gap -9.5, 45", PatternKind::kLibraryShape, 10, -9.5f, true, false, &ring},
      {"hole deep: ring 10 mm, gap -9.83, 45", PatternKind::kLibraryShape, 10, -9.83f, true, false, &ring},
      // Sizes edited by hand far past the dialog's 10 mm: the top left corner,
      // which does not repeat, is still drawn cell by cell.
      {"hole deep: ring 30 mm, gap -29.5, 45", PatternKind::kLibraryShape, 30, -29.5f, true, false, &ring},
  };
  std::printf("pattern masks of A4 at 600 dpi (%d x %d), preview %d x %d, best of %d\n", kWidth, kHeight,
              kPreviewWidth, kPreviewHeight, repeats);
  std::printf("  %-45s %11s %14s %11s %14s\n", "", "print", "toner", "preview", "toner");
  for (const Case& c : cases) {
    pattern::PatternGridSpec spec;
    spec.kind = c.kind;
    spec.s = kScale;
    spec.w = spec.h = c.size;
    spec.g = c.gap;
    spec.screen45 = c.screen45;
    spec.invert = c.invert;
    spec.shape = c.shape;
    std::vector<std::uint8_t> mask, preview;
    const double print = Best(repeats, mask, [&spec] {
      return pattern::RenderPatternMask(kWidth, kHeight, spec, pattern::PitchRounding::kRound, {}, {});
    });
    pattern::PatternGridSpec screen = spec;
    screen.s = kPreviewScale;
    const double shown = Best(repeats, preview, [&screen] {
      return pattern::RenderPreviewPatternMask(kPreviewWidth, kPreviewHeight, screen, kScale, {}, {});
    });
    std::printf("  %-45s %9.3f s %12.4f %% %9.3f s %12.4f %%\n", c.what, print, TonerShare(mask), shown,
                TonerShare(preview));
    std::fflush(stdout);
  }
  return 0;
}
