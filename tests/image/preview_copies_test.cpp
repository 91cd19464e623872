// The copies laid onto the page preview give exactly the picture of drawing
// every copy in turn, one after the other, for each way of laying them:
// opaque pixels replacing the page, the checkerboard copy mode and the blend.
#include "image/preview/preview_blend_copies.h"
#include "image/preview/preview_render_composite.h"
#include "shell/page_setup/page_preview_compose.h"
#include "shell/page_setup/page_preview_copies.h"

#include <gtest/gtest.h>

#include "support/picture_difference.h"

#include <cstdint>
#include <string>

namespace image {
namespace {

using raster::Bgra;
using raster::BitmapBits;
using shell::CopyLayout;

// The drawing as it was: every copy from the first, stopping after the last
// that starts on the page, or after the first when copies do not move on.
int CopiesDrawnOneByOne(int first, long long step, int count, int pageSize) {
  if (count <= 1 || step <= 0) return std::min(count, 1);
  const long long room = static_cast<long long>(pageSize) - first;
  if (room < 0) return 1;
  return static_cast<int>(std::min<long long>(count, room / step + 1));
}

enum class Lay { kOpaque, kCopyMode, kBlend };

BitmapBits DrawnOneByOne(BitmapBits page, const BitmapBits& copy, const CopyLayout& o, Lay lay,
                         const CompositeMode& mode) {
  const int across = CopiesDrawnOneByOne(o.x0, static_cast<long long>(o.copyWidthPx) + o.gapX, o.across, page.Width());
  const int down = CopiesDrawnOneByOne(o.y0, static_cast<long long>(o.copyHeightPx) + o.gapY, o.down, page.Height());
  for (int i = 1; i <= across; ++i) {
    for (int j = 1; j <= down; ++j) {
      if (lay == Lay::kOpaque) {
        shell::OverlayOpaquePixels(copy, page, o.CopyX(i), o.CopyY(j));
      } else {
        CompositePreviewOnBackground(copy, page, o.CopyX(i), o.CopyY(j), mode);
      }
    }
  }
  return page;
}

BitmapBits LaidAtOnce(BitmapBits page, const BitmapBits& copy, const CopyLayout& o, Lay lay, const CompositeMode& mode) {
  switch (lay) {
    case Lay::kOpaque: shell::OverlayCopies(page, copy, o); break;
    case Lay::kCopyMode: shell::OverlayCopies(page, AdjustedForCopyMode(copy, mode), o); break;
    case Lay::kBlend: BlendCopies(page, copy, o); break;
  }
  return page;
}

// Small copies whose pixels cover every case of the blend and the overlay:
// transparent (A 0 and 254), light with and without full blue, dark with
// and without zero bytes.
enum class Ink { kMixed, kDarkOnly, kLightOnly };
BitmapBits TestCopy(int w, int h, Ink ink, std::uint32_t seed) {
  const Bgra mixed[] = {raster::Rgb(0, 0, 0, 0),        raster::Rgb(9, 9, 9, 254),     raster::Rgb(250, 250, 250, 255),
                        raster::Rgb(250, 248, 244, 255), raster::Rgb(252, 251, 240, 255), raster::Rgb(200, 0, 120, 255),
                        raster::Rgb(0, 77, 0, 255),       raster::Rgb(181, 150, 99, 255),  raster::Rgb(101, 102, 103, 255),
                        raster::Rgb(255, 255, 255, 255), raster::Rgb(30, 200, 255, 255),  raster::Rgb(2, 1, 90, 255)};
  const Bgra dark[] = {raster::Rgb(0xF7, 0xEF, 0xDF, 255), raster::Rgb(0xFE, 0xFD, 0x7B, 255), raster::Rgb(9, 9, 9, 0),
                       raster::Rgb(0xBF, 0xFB, 0xF3, 255)};
  const Bgra light[] = {raster::Rgb(250, 250, 250, 255), raster::Rgb(250, 248, 244, 255), raster::Rgb(1, 1, 1, 0)};
  BitmapBits copy(w, h);
  std::uint32_t r = seed;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      r = r * 1664525u + 1013904223u;
      const std::uint32_t pick = r >> 24;
      const Bgra p = ink == Ink::kMixed    ? mixed[pick % std::size(mixed)]
                     : ink == Ink::kDarkOnly ? dark[pick % std::size(dark)]
                                             : light[pick % std::size(light)];
      copy.SetPixel(x, y, p);
    }
  }
  return copy;
}

using testsupport::PictureDifference;

struct LayoutCase {
  const char* name;
  int x0, y0, gapX, gapY, across, down;
  int w = 7, h = 5;
};

CopyLayout LayoutOf(const LayoutCase& c) {
  CopyLayout o;
  o.valid = true;
  o.x0 = c.x0, o.y0 = c.y0, o.gapX = c.gapX, o.gapY = c.gapY, o.across = c.across, o.down = c.down;
  o.copyWidthPx = c.w, o.copyHeightPx = c.h;
  return o;
}

// Copies of 7 x 5 (unless given) on a page of 40 x 30 (x0 and y0 count from 1).
constexpr LayoutCase kLayouts[] = {
    {"packed, on the page", 3, 2, 1, 1, 4, 3},
    {"packed, off left and top", -9, -6, 1, 1, 6, 5},
    {"packed, off right and bottom", 20, 19, 1, 1, 6, 5},
    {"packed block far wider than the page", -3995, -2996, 1, 1, 1000, 1000},
    {"touching, no gap", -2, -1, 0, 0, 9, 9},
    {"spread, overlapping by 5 and 3", -4, -3, -5, -3, 30, 20},
    {"spread, one pixel apart", -5, -4, -6, -4, 60, 50},
    {"spread, overlapping across only", 2, -1, -4, 2, 40, 6},
    {"spread, overlapping down only, past the bottom", 1, 20, 3, -4, 5, 40},
    {"copies do not move on", 5, 4, -7, -5, 1000, 1000},
    {"copies go backwards", 30, 25, -9, -8, 50, 50},
    {"one copy off the left", -7, 3, 0, 0, 1, 1},
    {"one copy off the bottom", 3, 31, 0, 0, 1, 1},
    {"one copy over the corner", 36, 27, 0, 0, 1, 1},
    {"first copies wholly left of and above the page", -60, -50, -4, -3, 100, 100},
    {"copies wider than two pages, one pixel apart", -100, -2, -89, -3, 200, 40, 90, 4},
    {"copies wider than two pages, off the right", 5, 3, -87, -1, 20, 12, 90, 4},
};

TEST(PreviewCopies, SamePictureAsDrawingEachCopyInTurn) {
  CompositeMode adjust;
  adjust.copy = true;
  adjust.contrastFactor = 1.3f;
  adjust.brightnessOffset = -20;
  const CompositeMode blend;
  BitmapBits checker(40, 30);
  shell::FillBackgroundCheckerboard(checker);
  const BitmapBits swatch(40, 30, raster::Rgb(0, 174, 239));
  struct Mode {
    const char* name;
    Lay lay;
    const CompositeMode& mode;
    const BitmapBits& page;
  };
  const Mode modes[] = {{"opaque pixels", Lay::kOpaque, blend, checker},
                        {"copy mode", Lay::kCopyMode, adjust, checker},
                        {"blend on a swatch", Lay::kBlend, blend, swatch},
                        {"blend on the checkerboard", Lay::kBlend, blend, checker}};
  std::uint32_t seed = 7;
  for (Ink ink : {Ink::kMixed, Ink::kDarkOnly, Ink::kLightOnly, Ink::kMixed}) { // mixed twice, other pixels
    ++seed;
    for (const LayoutCase& c : kLayouts) {
      const BitmapBits copy = TestCopy(c.w, c.h, ink, seed);
      const CopyLayout o = LayoutOf(c);
      for (const Mode& m : modes) {
        const BitmapBits want = DrawnOneByOne(m.page, copy, o, m.lay, m.mode);
        EXPECT_EQ(PictureDifference(LaidAtOnce(m.page, copy, o, m.lay, m.mode), want), "")
            << c.name << ", " << m.name << ", ink " << static_cast<int>(ink);
      }
    }
  }
}

// Blends decided by the last copies alone: two light pixels make white, and
// the dark pixel drawn over them is ANDed with that white.
TEST(PreviewCopies, BlendLooksBackOnlyAsFarAsTheLastCopiesDecide) {
  BitmapBits copy(3, 1);
  copy.SetPixel(0, 0, raster::Rgb(2, 1, 90, 255));    // drawn last over page pixel 2
  copy.SetPixel(1, 0, raster::Rgb(250, 250, 250, 255));
  copy.SetPixel(2, 0, raster::Rgb(250, 248, 244, 255)); // drawn first
  const CopyLayout o = LayoutOf({"three copies one pixel apart", 1, 1, -2, 0, 3, 1, 3, 1});
  const BitmapBits page(5, 1, raster::Rgb(10, 20, 30));
  const BitmapBits want = DrawnOneByOne(page, copy, o, Lay::kBlend, CompositeMode{});
  EXPECT_EQ(want.Pixel(2, 0), raster::Rgb(2, 1, 90, 255));
  EXPECT_EQ(PictureDifference(LaidAtOnce(page, copy, o, Lay::kBlend, CompositeMode{}), want), "");
}

} // namespace
} // namespace image
